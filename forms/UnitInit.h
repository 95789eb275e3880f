#pragma once
// The local station window: where the operator sets the own station's
// position, as a locator or as latitude and longitude with hemisphere boxes.
// What it accepts it announces at once as an edit of the local position,
// which the main window takes into its own; the main window brings its beam
// up to date when the operator returns to it.

#include "controls/AlignedTEdit.h"
#include "station/EnteredPosition.h"
#include "station/LocalStationEdit.h"
#include "station/ScreenScale.h"
#include "forms/SecondaryWindow.h"

#include <QString>
#include <optional>

class QLabel;

namespace orvane {

class PositionEditor;
class TBitBtn;
class TCheckBox;
class TGroupBox;

using AlignedTEdit::TEdit;

class TFormInit : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormInit(Platform& platform, QWidget* parent = nullptr);

    // The local position's locator (empty while no position is known), which
    // the window shows when it opens and asks about when it closes. The main
    // window tells it whenever it changes; until then the window keeps the
    // locator of its own edits.
    void setLocalLocator(const QString& locator);

    // The screen's scale as the main window measured it, which the window
    // takes at each activation; until it is told, the design scale.
    void setScreenScale(const ScreenScale& scale);
    // The captions of the main window's DX hemisphere boxes, which follow
    // the language; the window's own boxes take them at each activation.
    struct HemisphereCaptions {
        QString north;
        QString south;
        QString east;
        QString west;
    };
    void setHemisphereCaptions(const HemisphereCaptions& captions);

    // The question asked when the window is closed without a local locator;
    // the interface language replaces it.
    const QString& InitCloseMessage() const { return initCloseMessage_; }
    void setInitCloseMessage(const QString& text) { initCloseMessage_ = text; }

signals:
    // The operator's edit changed the local position.
    void localStationEdited(const orvane::LocalStationEdit& edit);
    // The converter button was pressed: the degree converter is wanted.
    void converterRequested();
    // The window has closed and is hidden: the main window takes the focus
    // back.
    void closedToMainWindow();

public:
    // ---- Controls as designed (96-dpi design pixels, scaled) ----
    TGroupBox* GroupBoxLocal = nullptr;
    QLabel* LabelLocator = nullptr;
    QLabel* LabelLattitude = nullptr;
    QLabel* LabelLongitude = nullptr;
    TEdit* EditLocalLocator = nullptr;
    TCheckBox* CheckBoxLattitudeNord = nullptr;
    TEdit* EditLocalLattitude = nullptr;
    TCheckBox* CheckBoxLattitudeSud = nullptr;
    TCheckBox* CheckBoxLongitudeOuest = nullptr;
    TEdit* EditLocalLongitude = nullptr;
    TCheckBox* CheckBoxLongitudeEst = nullptr;
    TBitBtn* BitBtnConv = nullptr;

    // ---- State ----
    // The window's working latitude and longitude, as last typed or
    // converted (magnitudes unless typed otherwise).
    long double InitLatitude() const { return initPosition_.latitude(); }
    long double InitLongitude() const { return initPosition_.longitude(); }
    // The locator text as last filtered or computed in this window; the main
    // window reads its length when it becomes active.
    const QString& InitLocator() const { return initPosition_.locator(); }
    // Raised while the window is being filled as it is shown, so that the
    // locator field converts a stored locator although it has no focus.
    bool InitShowing() const { return initShowing_; }

    // ---- Handlers ----
    void EditLocalLocatorChange();
    void EditLocalLattitudeChange();
    void EditLocalLongitudeChange();
    void EditLocalLocatorClick();
    void EditLocalLattitudeClick();
    void EditLocalLongitudeClick();
    void CheckBoxLattitudeNordClick();
    void CheckBoxLattitudeSudClick();
    void CheckBoxLongitudeOuestClick();
    void CheckBoxLongitudeEstClick();
    void BitBtnConvClick();

    // The latitude and longitude with the boxes to the locator field and,
    // when they give a locator, to the local position.
    void UpdateLocalLocator();

    void FormShow();
    void FormActivate();
    // Returns whether the window may close.
    bool FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();

    // A complete locator that the field shows becomes the local position if
    // it is not already: the question on closing is about what the operator
    // sees, whatever typing the change handler did not hear.
    void takeShownLocator();
    // The fields' position, with its locator, becomes the local position.
    void takeLocalPosition(bool north, bool east);
    // The three fields and the two box pairs, kept in step, and the
    // position they last gave.
    PositionEditor* positionEditor_ = nullptr;
    EnteredPosition initPosition_;

    const QString& LocalLocator() const { return own_.locator; }

    // The local position as this window last edited it or was told it.
    struct OwnState {
        QString locator;
        long double latitude = 0.0L;
        long double longitude = 0.0L;
        bool north = true;
        bool east = true;
    };
    OwnState own_;
    ScreenScale scale_;
    std::optional<HemisphereCaptions> hemisphereCaptions_;
    bool initShowing_ = false;
    QString initCloseMessage_;
};

}  // namespace orvane

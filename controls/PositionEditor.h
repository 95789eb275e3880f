#pragma once
// One position editor: a locator field, a latitude and a longitude field and
// the two hemisphere box pairs, each kept in step with the others while the
// operator types. The DX entry of the main window and the local station
// window each own one; they set its placeholders and listen to its signals
// for what follows an edit in their own window.

#include "geo/Locator.h"
#include "station/EnteredPosition.h"

#include <QObject>
#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace orvane {

class Platform;

class PositionEditor : public QObject {
    Q_OBJECT
public:
    struct Fields {
        QLineEdit& locator;
        QLineEdit& latitude;
        QLineEdit& longitude;
        QCheckBox& north;
        QCheckBox& south;
        QCheckBox& west;
        QCheckBox& east;
    };
    // What a field shows while it holds no value.
    struct Placeholders {
        QString locator;
        QString latitude;
        QString longitude;
    };
    // `position` is the owning window's working position, which the editor
    // writes as the operator types.
    PositionEditor(const Fields& fields, const Placeholders& placeholders, EnteredPosition& position,
                   Platform& platform, QObject* parent);

    // The locator field's typing rule, and the degree fields and boxes that a
    // complete locator gives. Whether the field's change counts is the
    // window's call.
    void takeLocator();
    // A degree field's change; only the operator's own typing counts.
    void latitudeChanged();
    void longitudeChanged();
    // The degree fields with the boxes to the locator field.
    void updateLocator();
    // A box of either pair changed: its partner shows the other hemisphere;
    // the operator's own click also recomputes the locator.
    void hemisphereBoxChanged(QCheckBox& box);

    // Checks the box of the hemisphere and clears its partner.
    void showLatitudeHemisphere(bool north);
    void showLongitudeHemisphere(bool east);

signals:
    void locatorEmptied();
    void locatorIncomplete();
    // A complete locator has been written into the degree fields and boxes.
    void locatorComplete(bool north, bool east);
    // A degree field was emptied; the locator field shows its placeholder.
    void degreeFieldEmptied();
    // A degree field reads as a number, taken as typed (even out of range).
    void latitudeTaken(long double value);
    void longitudeTaken(long double value);
    // The degree fields gave no locator, or this one.
    void noLocatorFromPosition();
    void locatorFromPosition(bool north, bool east);
    // One box of a pair changed, by the program or by the operator.
    void latitudeHemisphereShown(bool north);
    void longitudeHemisphereShown(bool east);
    // The operator clicked a box; the locator is recomputed right after.
    void hemisphereClicked();

private:
    // The number the field reads as, when it had the focus.
    std::optional<long double> degreeFieldChanged(QLineEdit& field);

    Fields fields_;
    Placeholders placeholders_;
    EnteredPosition& position_;
    Platform& platform_;
};

}  // namespace orvane

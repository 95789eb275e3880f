#include "forms/UnitInit.h"

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ClickEvents.h"
#include "controls/DesignScale.h"
#include "controls/FieldEdits.h"
#include "controls/GroupBox.h"
#include "controls/OuterSize.h"
#include "controls/PositionEditor.h"
#include "controls/ProgramActivation.h"
#include "geo/Locator.h"
#include "geo/Rounding.h"
#include "lists/GeoText.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>

namespace orvane {

namespace {

// Design size of the window; it is scaled again at each activation.
constexpr long double kDesignWidth = 430.0L;
constexpr long double kDesignHeight = 131.0L;

constexpr int kWindowFontPixels = 11;

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

int scaled(long double designPixels, long double factor)
{
    return static_cast<int>(geo::RoundHalfEven(designPixels * factor));
}
}  // namespace

TFormInit::TFormInit(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormInit"), parent),
      initCloseMessage_(QStringLiteral("Locator is empty ! Do you really want to close?"))
{
    // The window keeps its own edits; the main window takes them too.
    connect(this, &TFormInit::localStationEdited, this, [this](const LocalStationEdit& edit) {
        edit.applyTo(own_.locator, own_.latitude, own_.longitude, own_.north, own_.east);
    });

    buildLayout();
    connectHandlers();
}

void TFormInit::setLocalLocator(const QString& locator)
{
    own_.locator = locator;
}

void TFormInit::setScreenScale(const ScreenScale& scale)
{
    scale_ = scale;
}

void TFormInit::setHemisphereCaptions(const HemisphereCaptions& captions)
{
    hemisphereCaptions_ = captions;
}

void TFormInit::buildLayout()
{
    const DesignScale s = DesignScale::of(*this);
    setWindowTitle(QStringLiteral("Orvane - Initialisation"));
    setFont(s.font(kDesignFamily, kWindowFontPixels));
    setOuterSize(*this, {s(static_cast<int>(kDesignWidth)), s(static_cast<int>(kDesignHeight))});

    GroupBoxLocal = named(new TGroupBox(QStringLiteral("LOCAL"), this), "GroupBoxLocal");
    GroupBoxLocal->setGeometry(s.rect(8, 4, 414, 64));
    QWidget* g = GroupBoxLocal;

    // One row: the locator, then each coordinate between its two hemisphere
    // boxes, which show only their letter. Created in tab order.
    LabelLocator = named(new QLabel(QStringLiteral("Locator"), g), "LabelLocator");
    LabelLocator->setGeometry(s.rect(10, 16, 64, 14));
    EditLocalLocator = named(new TEdit(g), "EditLocalLocator");
    EditLocalLocator->setGeometry(s.rect(10, 30, 64, 22));
    EditLocalLocator->setText(QStringLiteral("locator"));
    EditLocalLocator->setToolTip(QStringLiteral("QRA locator"));

    CheckBoxLattitudeNord = named(new TCheckBox(QStringLiteral("N   north latitude"), g), "CheckBoxLattitudeNord");
    CheckBoxLattitudeNord->setGeometry(s.rect(82, 32, 30, 17));
    CheckBoxLattitudeNord->setCaptionLeft(true);
    CheckBoxLattitudeNord->setChecked(true);

    LabelLattitude = named(new QLabel(QStringLiteral("Latitude (dec)"), g), "LabelLattitude");
    LabelLattitude->setGeometry(s.rect(114, 16, 86, 14));
    EditLocalLattitude = named(new TEdit(g), "EditLocalLattitude");
    EditLocalLattitude->setGeometry(s.rect(114, 30, 86, 22));
    EditLocalLattitude->setText(QStringLiteral("latitude"));

    CheckBoxLattitudeSud = named(new TCheckBox(QStringLiteral("S   south latitude"), g), "CheckBoxLattitudeSud");
    CheckBoxLattitudeSud->setGeometry(s.rect(204, 32, 30, 17));

    CheckBoxLongitudeOuest = named(new TCheckBox(QStringLiteral("W   West longitude"), g), "CheckBoxLongitudeOuest");
    CheckBoxLongitudeOuest->setGeometry(s.rect(244, 32, 30, 17));
    CheckBoxLongitudeOuest->setCaptionLeft(true);
    CheckBoxLongitudeOuest->setChecked(true);

    LabelLongitude = named(new QLabel(QStringLiteral("Longitude (dec)"), g), "LabelLongitude");
    LabelLongitude->setGeometry(s.rect(276, 16, 86, 14));
    EditLocalLongitude = named(new TEdit(g), "EditLocalLongitude");
    EditLocalLongitude->setGeometry(s.rect(276, 30, 86, 22));
    EditLocalLongitude->setText(QStringLiteral("longitude"));

    CheckBoxLongitudeEst = named(new TCheckBox(QStringLiteral("E   east longitude"), g), "CheckBoxLongitudeEst");
    CheckBoxLongitudeEst->setGeometry(s.rect(366, 32, 30, 17));

    BitBtnConv = named(new TBitBtn(QStringLiteral("?   conversion"), this), "BitBtnConv");
    BitBtnConv->setGeometry(s.rect(8, 78, 105, 25));

    setTabOrder(EditLocalLocator, CheckBoxLattitudeNord);
    setTabOrder(CheckBoxLattitudeNord, EditLocalLattitude);
    setTabOrder(EditLocalLattitude, CheckBoxLattitudeSud);
    setTabOrder(CheckBoxLattitudeSud, CheckBoxLongitudeOuest);
    setTabOrder(CheckBoxLongitudeOuest, EditLocalLongitude);
    setTabOrder(EditLocalLongitude, CheckBoxLongitudeEst);
    setTabOrder(CheckBoxLongitudeEst, BitBtnConv);
}

void TFormInit::connectHandlers()
{
    // The fields go blank while they hold nothing.
    positionEditor_ = new PositionEditor(
        {*EditLocalLocator, *EditLocalLattitude, *EditLocalLongitude, *CheckBoxLattitudeNord, *CheckBoxLattitudeSud,
         *CheckBoxLongitudeOuest, *CheckBoxLongitudeEst},
        {}, initPosition_, platform(), this);
    // The local locator keeps the last complete one, also when the rule has
    // just taken a mistyped character out: an incomplete locator never
    // stands for the station.
    connect(positionEditor_, &PositionEditor::locatorEmptied, this,
            [this] { emit localStationEdited({.locator = QString()}); });
    connect(positionEditor_, &PositionEditor::locatorComplete, this, &TFormInit::takeLocalPosition);
    // Taken as typed, even out of range: the locator tells whether it is a
    // position. An emptied field leaves the local position as it was.
    connect(positionEditor_, &PositionEditor::latitudeTaken, this,
            [this](long double value) { emit localStationEdited({.latitude = value}); });
    connect(positionEditor_, &PositionEditor::longitudeTaken, this,
            [this](long double value) { emit localStationEdited({.longitude = value}); });
    // The hemispheres come from the same boxes as the locator, so that the
    // local position, its locator and the beam name one place even when the
    // operator typed the coordinates without touching the boxes.
    connect(positionEditor_, &PositionEditor::locatorFromPosition, this, &TFormInit::takeLocalPosition);
    connect(positionEditor_, &PositionEditor::latitudeHemisphereShown, this,
            [this](bool north) { emit localStationEdited({.north = north}); });
    connect(positionEditor_, &PositionEditor::longitudeHemisphereShown, this,
            [this](bool east) { emit localStationEdited({.east = east}); });

    // Change handlers read the field's text themselves, never the signal's
    // argument: a correction may have replaced it since.
    connect(EditLocalLocator, &QLineEdit::textChanged, this, &TFormInit::EditLocalLocatorChange);
    connect(EditLocalLattitude, &QLineEdit::textChanged, this, &TFormInit::EditLocalLattitudeChange);
    connect(EditLocalLongitude, &QLineEdit::textChanged, this, &TFormInit::EditLocalLongitudeChange);
    connect(&ClickEvents::of(*EditLocalLocator), &ClickEvents::clicked, this, &TFormInit::EditLocalLocatorClick);
    connect(&ClickEvents::of(*EditLocalLattitude), &ClickEvents::clicked, this, &TFormInit::EditLocalLattitudeClick);
    connect(&ClickEvents::of(*EditLocalLongitude), &ClickEvents::clicked, this, &TFormInit::EditLocalLongitudeClick);

    // A box's handler runs on every change of the box, by the operator or by
    // the program.
    connect(CheckBoxLattitudeNord, &QCheckBox::toggled, this, &TFormInit::CheckBoxLattitudeNordClick);
    connect(CheckBoxLattitudeSud, &QCheckBox::toggled, this, &TFormInit::CheckBoxLattitudeSudClick);
    connect(CheckBoxLongitudeOuest, &QCheckBox::toggled, this, &TFormInit::CheckBoxLongitudeOuestClick);
    connect(CheckBoxLongitudeEst, &QCheckBox::toggled, this, &TFormInit::CheckBoxLongitudeEstClick);

    connect(BitBtnConv, &QPushButton::clicked, this, &TFormInit::BitBtnConvClick);
    connect(new ProgramActivation(*this), &ProgramActivation::activated, this, &TFormInit::FormActivate);
}

// ---------------------------------------------------------------------------
// Showing, activation, closing

void TFormInit::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // A spontaneous show is the window coming back from the task bar, not
    // the window being shown by the program.
    if (!event->spontaneous())
        FormShow();
}

void TFormInit::FormShow()
{
    initShowing_ = true;
    const QString stored = LocalLocator();
    if (!stored.isEmpty() && EditLocalLocator->text() != stored) {
        // Written with the caret at the start, so that the locator rule tests
        // no character of a stored locator.
        setTextSilently(*EditLocalLocator, stored);
        EditLocalLocator->setCursorPosition(0);
        EditLocalLocatorChange();
    }
    selectWholeText(*EditLocalLocator);
    // The field is the window's focus widget from the start, so that keys
    // typed before the window system has made the window active reach it
    // rather than the bare window, where they would be lost.
    EditLocalLocator->setFocus();
    initShowing_ = false;
}

void TFormInit::FormActivate()
{
    setOuterSize(*this, {scaled(kDesignWidth, scale_.ScaleFactorX), scaled(kDesignHeight, scale_.ScaleFactorY)});

    // The boxes speak the main window's language.
    if (const auto& captions = hemisphereCaptions_) {
        CheckBoxLattitudeNord->setText(captions->north);
        CheckBoxLattitudeSud->setText(captions->south);
        CheckBoxLongitudeEst->setText(captions->east);
        CheckBoxLongitudeOuest->setText(captions->west);
    }
}

void TFormInit::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TFormInit::FormClose()
{
    takeShownLocator();
    if (LocalLocator().isEmpty()) {
        const MessageAnswer answer = platform().showMessage(this, MessageIcon::Question, initCloseMessage_,
                                                            MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return false;
    }
    // Hidden before the main window comes back to the front: returning there
    // without a local locator would otherwise call this window back.
    hide();
    emit closedToMainWindow();
    return true;
}

void TFormInit::BitBtnConvClick()
{
    emit converterRequested();
}

// ---------------------------------------------------------------------------
// The position fields

void TFormInit::EditLocalLocatorChange()
{
    // The field has the input focus when the keyboard's keys go to it: it is
    // its window's focus widget, also in the moment before the window system
    // reports the window active. Keys typed in that moment are the
    // operator's as much as any later ones.
    if (focusWidget() == EditLocalLocator || initShowing_)
        positionEditor_->takeLocator();
}

void TFormInit::takeShownLocator()
{
    const QString shown = EditLocalLocator->text().toUpper();
    if (shown == LocalLocator() || !geo::IsLocator(geoText(shown)))
        return;
    // Taken as a stored locator is taken when the window shows: with the
    // caret at the start, so that the typing rule tests no character.
    initShowing_ = true;
    EditLocalLocator->setCursorPosition(0);
    EditLocalLocatorChange();
    initShowing_ = false;
}

void TFormInit::EditLocalLattitudeChange()
{
    positionEditor_->latitudeChanged();
}

void TFormInit::EditLocalLongitudeChange()
{
    positionEditor_->longitudeChanged();
}

void TFormInit::UpdateLocalLocator()
{
    positionEditor_->updateLocator();
}

void TFormInit::takeLocalPosition(bool north, bool east)
{
    emit localStationEdited({InitLocator(), InitLatitude(), InitLongitude(), north, east});
}

void TFormInit::CheckBoxLattitudeNordClick()
{
    positionEditor_->hemisphereBoxChanged(*CheckBoxLattitudeNord);
}

void TFormInit::CheckBoxLattitudeSudClick()
{
    positionEditor_->hemisphereBoxChanged(*CheckBoxLattitudeSud);
}

void TFormInit::CheckBoxLongitudeOuestClick()
{
    positionEditor_->hemisphereBoxChanged(*CheckBoxLongitudeOuest);
}

void TFormInit::CheckBoxLongitudeEstClick()
{
    positionEditor_->hemisphereBoxChanged(*CheckBoxLongitudeEst);
}

// ---------------------------------------------------------------------------
// Clicks into the fields select their whole text

void TFormInit::EditLocalLocatorClick()
{
    selectWholeText(*EditLocalLocator);
}

void TFormInit::EditLocalLattitudeClick()
{
    selectWholeText(*EditLocalLattitude);
}

void TFormInit::EditLocalLongitudeClick()
{
    selectWholeText(*EditLocalLongitude);
}

}  // namespace orvane

#include "forms/UnitInit.h"

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ClickEvents.h"
#include "controls/DesignScale.h"
#include "controls/FieldEdits.h"
#include "controls/GroupBox.h"
#include "controls/OuterSize.h"
#include "controls/PositionFields.h"
#include "controls/ProgramActivation.h"
#include "geo/DegreeText.h"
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
      InitCloseMessage(QStringLiteral("Locator is empty ! Do you really want to close?"))
{
    link_.LocalLocator = &own_.locator;
    link_.LocalLatitude = &own_.latitude;
    link_.LocalLongitude = &own_.longitude;
    link_.LocalNorth = &own_.north;
    link_.LocalEast = &own_.east;
    link_.ScaleFactorX = &own_.scale;
    link_.ScaleFactorY = &own_.scale;

    buildLayout();
    connectHandlers();
}

void TFormInit::setMainWindowLink(const MainWindowLink& link)
{
    link_ = link;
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
    InitShowing = true;
    const QString stored = LocalLocator();
    if (!stored.isEmpty() && EditLocalLocator->text() != stored) {
        // Written with the caret at the start, so that the locator rule tests
        // no character of a stored locator.
        setTextSilently(*EditLocalLocator, stored);
        EditLocalLocator->setCursorPosition(0);
        EditLocalLocatorChange();
    }
    selectWholeText(*EditLocalLocator);
    InitShowing = false;
}

void TFormInit::FormActivate()
{
    setOuterSize(*this, {scaled(kDesignWidth, *link_.ScaleFactorX), scaled(kDesignHeight, *link_.ScaleFactorY)});

    // The boxes speak the main window's language.
    const auto copyCaption = [](TCheckBox& box, const QAbstractButton* from) {
        if (from)
            box.setText(from->text());
    };
    copyCaption(*CheckBoxLattitudeNord, link_.CheckBoxLattitudeNordDX);
    copyCaption(*CheckBoxLattitudeSud, link_.CheckBoxLattitudeSudDX);
    copyCaption(*CheckBoxLongitudeEst, link_.CheckBoxLongitudeEstDX);
    copyCaption(*CheckBoxLongitudeOuest, link_.CheckBoxLongitudeOuestDX);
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
    if (LocalLocator().isEmpty()) {
        const MessageAnswer answer = platform().showMessage(this, MessageIcon::Question, InitCloseMessage,
                                                            MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return false;
    }
    // Hidden before the main window comes back to the front: returning there
    // without a local locator would otherwise call this window back.
    hide();
    if (QWidget* prefixTable = link_.ComboBoxListDX) {
        prefixTable->setFocus();
        prefixTable->activateWindow();
    }
    return true;
}

void TFormInit::BitBtnConvClick()
{
    if (link_.FormConv)
        link_.FormConv->showInFront();
}

// ---------------------------------------------------------------------------
// The locator field

void TFormInit::EditLocalLocatorChange()
{
    if (!EditLocalLocator->hasFocus() && !InitShowing)
        return;
    const LocatorEntry entry = applyLocatorRule(*EditLocalLocator);
    InitLocator = entry.text;

    switch (entry.outcome) {
    case geo::LocatorOutcome::Empty:
        setTextSilently(*EditLocalLattitude, QString());
        InitLatitude = 0.0L;
        setTextSilently(*EditLocalLongitude, QString());
        InitLongitude = 0.0L;
        LocalLocator().clear();
        return;

    case geo::LocatorOutcome::Incomplete:
        // The local locator keeps the last complete one, also when the rule
        // has just taken a mistyped character out: an incomplete locator
        // never stands for the station.
        setTextSilently(*EditLocalLongitude, QString());
        setTextSilently(*EditLocalLattitude, QString());
        return;

    case geo::LocatorOutcome::Complete:
        break;
    }

    const char16_t separator = platform().decimalSeparator().unicode();
    const geo::SplitPosition centre = geo::LocatorToPosition(geoText(InitLocator)).split;

    InitLongitude = centre.longitude;
    CheckBoxLongitudeEst->setChecked(centre.east);
    CheckBoxLongitudeOuest->setChecked(!centre.east);
    LocalEast() = centre.east;
    setTextSilently(*EditLocalLongitude, windowText(geo::FormatDegrees(InitLongitude, separator)));

    InitLatitude = centre.latitude;
    CheckBoxLattitudeNord->setChecked(centre.north);
    CheckBoxLattitudeSud->setChecked(!centre.north);
    LocalNorth() = centre.north;
    setTextSilently(*EditLocalLattitude, windowText(geo::FormatDegrees(InitLatitude, separator)));

    LocalLatitude() = InitLatitude;
    LocalLongitude() = InitLongitude;
    LocalLocator() = InitLocator;
}

// ---------------------------------------------------------------------------
// The latitude and longitude fields

void TFormInit::EditLocalLattitudeChange()
{
    degreeFieldChanged(*EditLocalLattitude, InitLatitude, LocalLatitude());
}

void TFormInit::EditLocalLongitudeChange()
{
    degreeFieldChanged(*EditLocalLongitude, InitLongitude, LocalLongitude());
}

void TFormInit::degreeFieldChanged(TEdit& field, long double& workingValue, long double& localValue)
{
    if (!field.hasFocus())
        return;
    const DegreeEntry entry = applyDegreeRule(field, platform());
    switch (entry.kind) {
    case DegreeEntry::Kind::Empty:
        // The locator is not known any more, but the local one stays.
        setTextSilently(*EditLocalLocator, QString());
        return;
    case DegreeEntry::Kind::Unreadable:
        return;
    case DegreeEntry::Kind::Value:
        // Taken as typed, even out of range: the locator tells whether it is
        // a position.
        workingValue = entry.value;
        localValue = entry.value;
        UpdateLocalLocator();
        return;
    }
}

void TFormInit::UpdateLocalLocator()
{
    // The locator field goes blank while there is no locator; the local
    // locator keeps the last one accepted.
    if (EditLocalLongitude->text().isEmpty() || EditLocalLattitude->text().isEmpty()) {
        setTextSilently(*EditLocalLocator, QString());
        return;
    }
    const bool north = CheckBoxLattitudeNord->isChecked();
    const bool east = CheckBoxLongitudeEst->isChecked();
    const auto locator = geo::PositionToLocator(InitLatitude, north, InitLongitude, east);
    if (!locator) {
        setTextSilently(*EditLocalLocator, QString());
        return;
    }
    InitLocator = windowText(*locator);
    setTextSilently(*EditLocalLocator, InitLocator);
    LocalLocator() = InitLocator;
    LocalLatitude() = InitLatitude;
    LocalLongitude() = InitLongitude;
    // The hemispheres come from the same boxes as the locator, so that the
    // local position, its locator and the beam name one place even when the
    // operator typed the coordinates without touching the boxes.
    LocalNorth() = north;
    LocalEast() = east;
}

// ---------------------------------------------------------------------------
// Hemisphere boxes

void TFormInit::CheckBoxLattitudeNordClick()
{
    hemisphereBoxChanged(*CheckBoxLattitudeNord, *CheckBoxLattitudeSud, LocalNorth(), true);
}

void TFormInit::CheckBoxLattitudeSudClick()
{
    hemisphereBoxChanged(*CheckBoxLattitudeSud, *CheckBoxLattitudeNord, LocalNorth(), false);
}

void TFormInit::CheckBoxLongitudeOuestClick()
{
    hemisphereBoxChanged(*CheckBoxLongitudeOuest, *CheckBoxLongitudeEst, LocalEast(), false);
}

void TFormInit::CheckBoxLongitudeEstClick()
{
    hemisphereBoxChanged(*CheckBoxLongitudeEst, *CheckBoxLongitudeOuest, LocalEast(), true);
}

void TFormInit::hemisphereBoxChanged(TCheckBox& box, TCheckBox& partner, bool& flag, bool flagWhenChecked)
{
    // Exactly one box of a pair is checked.
    const bool checked = box.isChecked();
    partner.setChecked(!checked);
    flag = checked ? flagWhenChecked : !flagWhenChecked;
    // Only the operator's own click recomputes the locator.
    if (box.hasFocus())
        UpdateLocalLocator();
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

// The main window's controls as designed: every position and size is in
// design pixels at 96 dots per inch, scaled for the screen's text size.

#include "app/Pictures.h"
#include "app/Unit1.h"
#include "app/PointingProgramPage.h"
#include "app/WebAddresses.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/DesignScale.h"
#include "controls/FontColour.h"
#include "controls/GroupBox.h"
#include "controls/Image.h"
#include "controls/LabelUrl.h"
#include "controls/UpDown.h"
#include "platform/DdeComponents.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace orvane {

namespace {

// Design geometry of the window (the height is replaced at creation).
constexpr int kDesignLeft = 204;
// Only the width and height below pass through the design scale; left and top go to setGeometry
// unscaled. If the scale doubles sizes, the window is 1114 by 728 but still opens at 204, 128.
constexpr int kDesignTop = 128;
constexpr int kDesignWidth = 557;
constexpr int kDesignHeight = 364;

// Pixel sizes for the design font: the window's controls use 11, the menu bar 12. Single controls
// set their own larger sizes below.
constexpr int kWindowFontPixels = 11;
constexpr int kMenuFontPixels = 12;

// Group and panel fills: cyan for the DX group, green for the beam group, grey for the title and
// status panels, purple for the launcher panel.
const QColor kLightCyan(224, 255, 255);
const QColor kLightGreen(224, 255, 224);
const QColor kLightGrey(224, 224, 224);
const QColor kPurple(128, 0, 128);

// The station lists show this many rows when dropped down.
constexpr int kListDropDownRows = 15;
// One tick a second; the timer starts as soon as the window is built, before it is shown.
constexpr int kTimerIntervalMs = 1000;

// Paints a control's background in one colour.
void setBackground(QWidget& widget, const QColor& colour)
{
    // Works on a copy of the palette and writes it back, so only the Window role changes.
    // setAutoFillBackground is what makes a plain QWidget or group box actually paint that colour;
    // without it the parent shows through.
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, colour);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

// Returns the same pointer with its own static type, so a caller can name a new control and keep
// using it as that type in one expression. Each object gets the name of the member that will hold
// it.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The parent owns the new label, as Qt parent ownership does, so no builder deletes what it
// creates.
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(geometry);
    return l;
}

TEdit* edit(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* e = named(new TEdit(parent), name);
    e->setText(text);
    e->setGeometry(geometry);
    return e;
}

// Takes any QWidget, so it serves both a QMenuBar and a QMenu. On the bar an item appears as a
// top-level command (Quit, Init, Rotaview); in a submenu it appears as an entry. The menu owns the
// action.
QAction* menuItem(QWidget* menu, const char* name, const QString& caption)
{
    auto* action = named(new QAction(caption, menu), name);
    menu->addAction(action);
    return action;
}

// The submenu's own action gets the same object name, so either object can be found by that name.
QMenu* submenu(QMenuBar* bar, const char* name, const QString& caption)
{
    auto* menu = named(new QMenu(caption, bar), name);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    bar->addMenu(menu);
    return menu;
}

// Every item is made checkable here. The exclusive policy lets only one item of the group be
// checked, and checking one unchecks the others. The group belongs to owner, not to a menu.
QActionGroup* radioGroup(QObject* owner, const char* name, std::initializer_list<QAction*> items)
{
    auto* group = named(new QActionGroup(owner), name);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    return group;
}

}  // namespace

// centralWidget() must be set before the builders run, because they all place their panels on it.
// Where panels overlap, ones built later lie above earlier ones unless raised.
void TForm1::buildLayout()
{
    const DesignScale scale = DesignScale::of(*this);
    setWindowTitle(QStringLiteral("Orvane"));
    // Sizeable, with system menu and minimise button but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(scale.font(kDesignFamily, kWindowFontPixels));
    setGeometry(kDesignLeft, kDesignTop, scale(kDesignWidth), scale(kDesignHeight));

    setWindowIcon(pictures::ProgramIcon());
    // Gives the application the same icon, so windows without an icon of their own use it.
    QGuiApplication::setWindowIcon(windowIcon());

    auto* client = named(new QWidget(this), "ClientArea");
    setCentralWidget(client);

    buildMenu();
    buildDxGroup();
    buildTitleAndClock();
    buildBeamGroup();
    buildLauncherPanels();
    buildStatusPanel();

    TimerSeconde = named(new QTimer(this), "TimerSeconde");
    TimerSeconde->setInterval(kTimerIntervalMs);
    TimerSeconde->start();

    // Azimuth is created with Data as its parent, so it is tied to that conversation rather than
    // directly to the window.
    Data = named(new DdeServerConv(this), "Data");
    Azimuth = named(new DdeServerItem(Data), "Azimuth");
}

void TForm1::buildMenu()
{
    const DesignScale scale = DesignScale::of(*this);
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    // The menu bar uses 12 pixels against the window's 11. setMenuBar then gives the bar to the
    // window.
    MainMenu1->setFont(scale.font(kDesignFamily, kMenuFontPixels));
    setMenuBar(MainMenu1);

    MenuQuitter = menuItem(MainMenu1, "MenuQuitter", QStringLiteral("&Quit"));
    // F4 with no modifier.
    MenuQuitter->setShortcut(Qt::Key_F4);
    MenuInit = menuItem(MainMenu1, "MenuInit", QStringLiteral("&Init"));

    MenuListe = submenu(MainMenu1, "MenuListe", QStringLiteral("&My Lists"));
    MenuListe1 = menuItem(MenuListe, "MenuListe1", QStringLiteral("List 1"));
    Menuliste2 = menuItem(MenuListe, "Menuliste2", QStringLiteral("List 2"));
    MenuListe3 = menuItem(MenuListe, "MenuListe3", QStringLiteral("List 3"));

    MenuTime = submenu(MainMenu1, "MenuTime", QStringLiteral("Time"));
    MenuTimeLocal = menuItem(MenuTime, "MenuTimeLocal", QStringLiteral("Local"));
    MenuTimeUTC = menuItem(MenuTime, "MenuTimeUTC", QStringLiteral("UTC (Z)"));
    TimeModeGroup = radioGroup(this, "TimeModeGroup", {MenuTimeLocal, MenuTimeUTC});
    // Checked after grouping, so Local is the group's single checked item from the start. The
    // clock's LabelZ likewise starts as "L".
    MenuTimeLocal->setChecked(true);

    MenuUnit = submenu(MainMenu1, "MenuUnit", QStringLiteral("&Unit"));
    MenuKm = menuItem(MenuUnit, "MenuKm", QStringLiteral("&Km"));
    MenuMile = menuItem(MenuUnit, "MenuMile", QStringLiteral("&Mile"));
    UnitGroup = radioGroup(this, "UnitGroup", {MenuKm, MenuMile});
    // Km starts checked, matching the "(km)" in the distance label's design caption.
    MenuKm->setChecked(true);

    // Its caption reads "Rotaview" in both languages; R is its access key.
    MenuRotaview = menuItem(MainMenu1, "MenuRotaview", QStringLiteral("&Rotaview"));

    MenuLangue = submenu(MainMenu1, "MenuLangue", QStringLiteral("&Language"));
    MenuEnglish = menuItem(MenuLangue, "MenuEnglish", QStringLiteral("&English"));
    MenuFrancais = menuItem(MenuLangue, "MenuFrancais", QStringLiteral("&Français"));
    LanguageGroup = radioGroup(this, "LanguageGroup", {MenuEnglish, MenuFrancais});
    // English starts checked, and the download page in buildLauncherPanels is shown in English to
    // match.
    MenuEnglish->setChecked(true);

    MenuHelp = submenu(MainMenu1, "MenuHelp", QStringLiteral("?"));
    MenuAide = menuItem(MenuHelp, "MenuAide", QStringLiteral("Help"));
    MenuAide->setShortcut(Qt::Key_F1);
    MenuAPropos = menuItem(MenuHelp, "MenuAPropos", QStringLiteral("About Orvane"));
    menuconvert = menuItem(MenuHelp, "menuconvert", QStringLiteral("Convertir degrés"));

    // The window carries the shortcut items too, so that F1 and F4 work
    // wherever the focus is in the window.
    addAction(MenuQuitter);
    addAction(MenuAide);
}

void TForm1::buildDxGroup()
{
    const DesignScale s = DesignScale::of(*this);
    GroupBoxDX = named(new TGroupBox(QStringLiteral("DX"), centralWidget()), "GroupBoxDX");
    // Every rectangle goes through s.rect, so it is scaled like the window. The group spans design
    // rows 8 to 289.
    GroupBoxDX->setGeometry(s.rect(10, 8, 287, 281));
    setBackground(*GroupBoxDX, kLightCyan);
    // Held as a plain QWidget so that the label and edit helpers accept it as a parent.
    QWidget* g = GroupBoxDX;

    // The position: locator on the left, latitude and longitude on the
    // right between their hemisphere boxes; the UTC offset below the locator.
    LabelLocator = label(g, "LabelLocator", QStringLiteral("Locator"), s.rect(8, 16, 64, 14));
    // "locator", "latitude" and "longitude" are set as real text, not placeholders.
    EditDXLocator = edit(g, "EditDXLocator", QStringLiteral("locator"), s.rect(8, 30, 64, 22));
    BitBtnConv = named(new TBitBtn(QStringLiteral("?   conversion"), g), "BitBtnConv");
    BitBtnConv->setGeometry(s.rect(74, 30, 23, 22));
    BitBtnConv->setToolTip(QStringLiteral("Conversion"));

    LabelLattitude = label(g, "LabelLattitude", QStringLiteral("Latitude (dec)"), s.rect(136, 16, 110, 14));
    // N and W start checked and their S and E partners unchecked. This file joins them in no
    // group.
    CheckBoxLattitudeNordDX = named(new TCheckBox(QStringLiteral("N   latitude nord"), g), "CheckBoxLattitudeNordDX");
    CheckBoxLattitudeNordDX->setGeometry(s.rect(104, 32, 30, 17));
    CheckBoxLattitudeNordDX->setCaptionLeft(true);
    CheckBoxLattitudeNordDX->setChecked(true);
    EditDXLattitude = edit(g, "EditDXLattitude", QStringLiteral("latitude"), s.rect(136, 30, 110, 22));
    CheckBoxLattitudeSudDX = named(new TCheckBox(QStringLiteral("S   latitude sud"), g), "CheckBoxLattitudeSudDX");
    CheckBoxLattitudeSudDX->setGeometry(s.rect(250, 32, 30, 17));

    LabelLongitude = label(g, "LabelLongitude", QStringLiteral("Longitude (dec)"), s.rect(136, 56, 110, 14));
    CheckBoxLongitudeOuestDX = named(new TCheckBox(QStringLiteral("W   longitude Ouest"), g), "CheckBoxLongitudeOuestDX");
    CheckBoxLongitudeOuestDX->setGeometry(s.rect(104, 72, 30, 17));
    CheckBoxLongitudeOuestDX->setCaptionLeft(true);
    CheckBoxLongitudeOuestDX->setChecked(true);
    EditDXLongitude = edit(g, "EditDXLongitude", QStringLiteral("longitude"), s.rect(136, 70, 110, 22));
    CheckBoxLongitudeEstDX = named(new TCheckBox(QStringLiteral("E   longitude Est"), g), "CheckBoxLongitudeEstDX");
    CheckBoxLongitudeEstDX->setGeometry(s.rect(250, 72, 30, 17));

    LabelUTc = label(g, "LabelUTc", QStringLiteral("UTC"), s.rect(8, 58, 89, 14));
    // Read-only, with 13-pixel text set black through setFontColour.
    EditUTC = edit(g, "EditUTC", QString(), s.rect(8, 72, 89, 24));
    EditUTC->setReadOnly(true);
    EditUTC->setFont(s.font(kDesignFamily, 13, true));
    setFontColour(*EditUTC, Qt::black);

    // The four station lists, each with its prefix search field.
    Label1 = label(g, "Label1", QStringLiteral("DXCC"), s.rect(72, 96, 80, 14));
    // A null title means the row gets no title label and its titles entry stays null. A null
    // header means the list starts empty.
    struct Row {
        const char* title;
        const char* titleName;
        const char* box;
        const char* prefixLabel;
        const char* search;
        const char* header;
    };
    // The assignments after the loop read indices 0 to 3 of each array.
    const Row rows[kStationListCount] = {
        {nullptr, nullptr, "ComboBoxListDX", "LabelPrefixDX", "EditDXCC", nullptr},
        {"List 1", "LabelPerso1", "ComboBoxPerso1", "LabelPrefix1", "EditList1", "[List 1]"},
        {"List 2", "LabelPerso2", "ComboBoxPerso2", "LabelPrefix2", "Editlist2", "[List 2]"},
        {"List 3", "LabelPerso3", "ComboBoxPerso3", "LabelPrefix3", "EditList3", "[List 3]"},
    };
    // Rows stand 44 apart: 110, 154, 198, 242.
    constexpr int kRowTop[kStationListCount] = {110, 154, 198, 242};
    // Prefix labels sit at 96 + n × 44. For n = 2 that is 184, i.e. 14 above the row top of 198.
    // Titles sit 13 above the row top.
    constexpr int kRowStep = 44;   // the title and prefix labels stand above each row
    // Zero-initialised, so titles[0] stays null; only indices 1 to 3 of titles are handed on.
    QLabel* titles[kStationListCount] = {};
    QComboBox* boxes[kStationListCount] = {};
    QLabel* prefixes[kStationListCount] = {};
    TEdit* searches[kStationListCount] = {};
    for (int n = 0; n < kStationListCount; ++n) {
        const Row& row = rows[n];
        const int y = kRowTop[n];
        if (row.title) {
            titles[n] = label(g, row.titleName, QString::fromLatin1(row.title), s.rect(8, y - 13, 201, 13));
            titles[n]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        auto* box = named(new QComboBox(g), row.box);
        box->setGeometry(s.rect(8, y, 209, 22));
        box->setFont(s.font(kDesignFamily, 11, true));
        box->setMaxVisibleItems(kListDropDownRows);
        box->setEditable(false);
        if (row.header) {
            box->addItem(QString::fromLatin1(row.header));
            // Adding the first item to an empty list makes it current, so the index has to be
            // reset afterwards.
            box->setCurrentIndex(-1);   // the design shows no row until one is chosen
        }
        boxes[n] = box;
        prefixes[n] = label(g, row.prefixLabel, QStringLiteral("Prefix"), s.rect(232, kRowTop[0] - 14 + n * kRowStep, 45, 14));
        // The search field, 57 wide at x 220, is 24 high against the list's 22.
        searches[n] = edit(g, row.search, QString(), s.rect(220, y, 57, 24));
    }
    ComboBoxListDX = boxes[0];
    ComboBoxPerso1 = boxes[1];
    ComboBoxPerso2 = boxes[2];
    ComboBoxPerso3 = boxes[3];
    LabelPerso1 = titles[1];
    LabelPerso2 = titles[2];
    LabelPerso3 = titles[3];
    LabelPrefixDX = prefixes[0];
    LabelPrefix1 = prefixes[1];
    LabelPrefix2 = prefixes[2];
    LabelPrefix3 = prefixes[3];
    EditDXCC = searches[0];
    EditList1 = searches[1];
    Editlist2 = searches[2];
    EditList3 = searches[3];

    // Tab order: locator, N, latitude, S, W, longitude, E, conversion.
    setTabOrder(EditDXLocator, CheckBoxLattitudeNordDX);
    setTabOrder(CheckBoxLattitudeNordDX, EditDXLattitude);
    setTabOrder(EditDXLattitude, CheckBoxLattitudeSudDX);
    setTabOrder(CheckBoxLattitudeSudDX, CheckBoxLongitudeOuestDX);
    setTabOrder(CheckBoxLongitudeOuestDX, EditDXLongitude);
    setTabOrder(EditDXLongitude, CheckBoxLongitudeEstDX);
    setTabOrder(CheckBoxLongitudeEstDX, BitBtnConv);
}

void TForm1::buildTitleAndClock()
{
    const DesignScale s = DesignScale::of(*this);
    PanelTitre = named(new QWidget(centralWidget()), "PanelTitre");
    // Like the beam, launcher and status panels, it sits in the right column at x 304, 225 wide.
    PanelTitre->setGeometry(s.rect(304, 8, 225, 44));
    setBackground(*PanelTitre, kLightGrey);

    ImageLogo = label(PanelTitre, "ImageLogo", QString(), s.rect(4, 2, 40, 40));
    // The logo is drawn at the scaled size of its 40-pixel label, so it needs no rescaling.
    ImageLogo->setPixmap(QPixmap::fromImage(pictures::Logo(s(40))));
    LabelTitre = label(PanelTitre, "LabelTitre", QStringLiteral("Orvane Quennet"), s.rect(48, 2, 173, 40));
    LabelTitre->setFont(s.font(kDesignFamily, 19, true, true));
    LabelTitre->setAlignment(Qt::AlignCenter);
    setFontColour(*LabelTitre, Qt::blue);

    // A copy of the window palette with Base, the fill of text fields, set to the hint background.
    // Only the date and time fields receive it.
    QPalette hintColours = palette();
    hintColours.setColor(QPalette::Base, hintColours.color(QPalette::ToolTipBase));
    // Captures s and hintColours by reference; it is only called within this function, while both
    // still exist.
    const auto clockField = [&](const char* name, const QRect& geometry) {
        TEdit* field = edit(centralWidget(), name, QString(), geometry);
        field->setReadOnly(true);
        field->setFont(s.font(kDesignFamily, 12, true));
        field->setPalette(hintColours);
        return field;
    };
    EditDate = clockField("EditDate", s.rect(304, 56, 105, 21));
    EditTime = clockField("EditTime", s.rect(416, 56, 89, 21));
    LabelZ = label(centralWidget(), "LabelZ", QStringLiteral("L"), s.rect(512, 58, 17, 17));
    LabelZ->setFont(s.font(kDesignFamily, 12, true));
    LabelZ->setAlignment(Qt::AlignCenter);
}

void TForm1::buildBeamGroup()
{
    const DesignScale s = DesignScale::of(*this);
    GroupBoxBeam = named(new TGroupBox(QStringLiteral("BEAM"), centralWidget()), "GroupBoxBeam");
    GroupBoxBeam->setGeometry(s.rect(304, 80, 225, 133));
    setBackground(*GroupBoxBeam, kLightGreen);
    QWidget* g = GroupBoxBeam;

    LabelAzimut = label(g, "LabelAzimut", QStringLiteral("Azimuth = (deg)"), s.rect(8, 16, 100, 14));
    EditAzimut = edit(g, "EditAzimut", QString(), s.rect(8, 30, 73, 30));
    EditAzimut->setFont(s.font(kDesignFamily, 19, true));
    UpDownAzimut = named(new TUpDown(g), "UpDownAzimut");
    // Starts at x 81, where the 73-wide edit at x 8 ends, so the arrows touch the edit.
    UpDownAzimut->setGeometry(s.rect(81, 30, 16, 30));
    // Covers the whole-degree bearings 0 to 359.
    UpDownAzimut->setRange(0, 359);
    UpDownAzimut->setWrap(true);
    UpDownAzimut->setAssociate(EditAzimut);

    LabelDistance = label(g, "LabelDistance", QStringLiteral("QRB = (km)"), s.rect(8, 68, 89, 14));
    LabelDistance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditDistance = edit(g, "EditDistance", QString(), s.rect(8, 84, 89, 30));
    EditDistance->setFont(s.font(kDesignFamily, 19, true));
    // The distance is read-only, while the azimuth can be typed or stepped.
    EditDistance->setReadOnly(true);

    // The dial is drawn once and given to both images. They share one rectangle; Image2 starts
    // hidden and Image1, made later, lies on top.
    const QImage dial = pictures::CompassDial();
    Image2 = named(new TImage(g), "Image2");
    // The dial size is a design size too, so it passes through s.rect like the other numbers.
    Image2->setGeometry(s.rect(124, 16, pictures::kDialSize, pictures::kDialSize));
    Image2->setPicture(dial);
    Image2->hide();
    Image1 = named(new TImage(g), "Image1");
    Image1->setGeometry(s.rect(124, 16, pictures::kDialSize, pictures::kDialSize));
    Image1->setPicture(dial);

    BitBtnLP = named(new TBitBtn(g), "BitBtnLP");
    BitBtnLP->setGeometry(s.rect(141, 95, 33, 25));
    BitBtnLP->setFont(s.font(kDesignFamily, 13, true));
    BitBtnLP->setToolTip(QStringLiteral("Long pass"));
    setFontColour(*BitBtnLP, Qt::black);
}

void TForm1::buildLauncherPanels()
{
    const DesignScale s = DesignScale::of(*this);
    PanelLampe = named(new QWidget(centralWidget()), "PanelLampe");
    PanelLampe->setGeometry(s.rect(304, 218, 225, 45));
    setBackground(*PanelLampe, kPurple);
    BitBtnRotaview = named(new TBitBtn(QStringLiteral("Run tracking (ROTAVIEW)"), PanelLampe), "BitBtnRotaview");
    BitBtnRotaview->setGeometry(s.rect(8, 7, 209, 30));
    // The glyph is drawn at the scaled 16 pixels and the icon size matches, so it is not resized
    // when painted.
    BitBtnRotaview->setIcon(QPixmap::fromImage(pictures::LampGlyph(s(16))));
    BitBtnRotaview->setIconSize(QSize(s(16), s(16)));
    BitBtnRotaview->setToolTip(QStringLiteral("Click here to run antenna pointing program ROTAVIEW"));

    // The path panel lies over the left part of the window until asked for.
    PanelRotaview = named(new QWidget(centralWidget()), "PanelRotaview");
    // Covers most of the DX group's area, from 16, 28 to 449, 197 in design pixels.
    PanelRotaview->setGeometry(s.rect(16, 28, 433, 169));
    // Window and WindowText come from the tooltip roles, so the panel looks like a hint. Auto-fill
    // is needed for that Window colour to be painted.
    QPalette tip = PanelRotaview->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    PanelRotaview->setPalette(tip);
    PanelRotaview->setAutoFillBackground(true);
    QWidget* p = PanelRotaview;
    StaticTextRotaviewPath = label(p, "StaticTextRotaviewPath", QStringLiteral("Full path of the program Rotaview.exe"),
                                   s.rect(16, 12, 401, 14));
    EditRotaviewpath = edit(p, "EditRotaviewpath", QString(), s.rect(16, 28, 401, 22));
    ButtonParcourirRotaview = named(new QPushButton(QStringLiteral("Browse"), p), "ButtonParcourirRotaview");
    ButtonParcourirRotaview->setGeometry(s.rect(16, 58, 75, 25));
    ButtonOKRotaview = named(new QPushButton(QStringLiteral("OK"), p), "ButtonOKRotaview");
    ButtonOKRotaview->setGeometry(s.rect(262, 58, 75, 25));
    ButtonAnnuler = named(new QPushButton(QStringLiteral("Cancel"), p), "ButtonAnnuler");
    ButtonAnnuler->setGeometry(s.rect(342, 58, 75, 25));
    LabelRTV = label(p, "LabelRTV", QStringLiteral("If Rotaview is not installed, please download it from this link :"),
                     s.rect(16, 100, 401, 14));
    // The link label is given the window's platform_ object.
    LabelUrlQuennet = named(new TLabelUrl(platform_, p), "LabelUrlQuennet");
    LabelUrlQuennet->setGeometry(s.rect(16, 124, 401, 18));
    QFont link = s.font(kDesignFamily, 15, true);
    link.setUnderline(true);
    LabelUrlQuennet->setFont(link);
    LabelUrlQuennet->setAlignment(Qt::AlignCenter);
    // Shown with the English page, since English is the language checked at start.
    ShowPointingProgramPage(*LabelRTV, *LabelUrlQuennet, web::kPointingProgramPage.inEnglish());
    // Raised above the DX group and the title, clock and beam controls it overlaps, then hidden
    // until needed.
    PanelRotaview->raise();
    PanelRotaview->hide();
}

void TForm1::buildStatusPanel()
{
    const DesignScale s = DesignScale::of(*this);
    PanelInterface = named(new QWidget(centralWidget()), "PanelInterface");
    // Runs from 272 to 289, so the right column ends on the same row as the DX group (8 + 281).
    PanelInterface->setGeometry(s.rect(304, 272, 225, 17));
    setBackground(*PanelInterface, kLightGrey);
    // The label fills the panel from x 0, so the leading space keeps the text off the left edge.
    LabelEtatLocal = label(PanelInterface, "LabelEtatLocal", QStringLiteral(" Local = none"), s.rect(0, 0, 225, 17));
    LabelEtatLocal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace orvane

#pragma once
// The main window. Its public members are its controls and its child
// windows; it owns the state classes of station/ (the local station, the DX
// position, the beam, the station lists, the language, the published azimuth,
// the pointing program), which keep the run-time state behind narrow
// interfaces and say what changed by their signals. Its handlers are grouped
// by subsystem, one source file each:
//   Unit1.cpp, Unit1Layout.cpp   construction and the controls as designed
//   Lifecycle.cpp                create, show, activate, close
//   Settings.cpp                 the settings file
//   DxEntry.cpp                  the DX position fields
//   LocalStation.cpp             the way to the local station window
//   Converter.cpp                the way to the degree converter
//   BeamReadout.cpp              bearing, distance, the readout and the needle
//   BeamPanel.cpp                typed azimuth, arrows, long path, unit
//   AzimuthChannel.cpp           the published azimuth and its conversations
//   Launcher.cpp                 the pointing program
//   StationLists.cpp             prefix table, personal lists
//   StationSelection.cpp         picking a row, prefix search
//   Clock.cpp                    date, time and time mode
//   Language.cpp                 English and French
//   HelpAbout.cpp                help pages and the About box
// Each subsystem has its block below and a connect...() hook that the
// constructor calls before the window's initialisation runs, so that
// settings applied at start go through the handlers like an operator's
// choice.

#include "app/ExtensionSettings.h"
#include "app/ProgramPaths.h"
#include "controls/AlignedTEdit.h"
#include "station/AzimuthPublication.h"
#include "station/Beam.h"
#include "station/BeamSituation.h"
#include "station/DxPosition.h"
#include "station/InterfaceLanguage.h"
#include "station/LocalStation.h"
#include "station/PointingProgram.h"
#include "station/ScreenScale.h"
#include "station/StationListState.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QWindow;

namespace orvane {

class AzimuthChannelServer;
class MapLink;
class DdeServerConv;
class DdeServerItem;
class Platform;
class PositionEditor;
struct LocalStationEdit;
class RotatorPart;
class StationListModel;
class TBitBtn;
class TCheckBox;
class TFormConv;
class TFormInfo;
class TFormInit;
class TGroupBox;
class TImage;
class TLabelUrl;
class TUpDown;

using AlignedTEdit::TEdit;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Platform& platform, const ProgramPaths& paths, QWidget* parent = nullptr);
    ~TForm1() override;

    // The other windows exist only after this one: main.cpp hands them over
    // as soon as they are created.
    struct SecondaryWindows {
        TFormInit* FormInit = nullptr;
        TFormConv* FormConv = nullptr;
        TFormInfo* FormInfo = nullptr;
    };
    void setSecondaryWindows(const SecondaryWindows& windows);

    // What the window shows of the beam and the two stations, as a value;
    // beamOrStationShown says when it may have changed.
    BeamSituation situation() const;
    // A later part's item in the menu bar, before the help menu, which stays
    // last; its shortcut works wherever the focus is in the window.
    void addPartMenuItem(QAction* item);

signals:
    // The window has closed for good: the program ends.
    void closed();
    // The whole interface has been written in a language ("E" or "F"); the
    // later parts' windows and menu items follow it.
    void languageApplied(const QString& languageCode);
    // The channel's item was set to this azimuth (whole degrees), changed or
    // not, as every client of the channel hears it.
    void azimuthPublished(int degrees);
    // The operator pressed Enter in the azimuth field: the beam he typed is
    // meant at once.
    void azimuthConfirmed();

    // ===================================================================
    // Controls as designed. Positions and sizes are 96-dpi design pixels,
    // scaled for the screen (Unit1Layout.cpp).
    // ===================================================================
public:
    QMenuBar* MainMenu1 = nullptr;
    QAction* MenuQuitter = nullptr;
    QAction* MenuInit = nullptr;
    QMenu* MenuListe = nullptr;
    QAction* MenuListe1 = nullptr;
    QAction* Menuliste2 = nullptr;
    QAction* MenuListe3 = nullptr;
    QMenu* MenuTime = nullptr;
    QActionGroup* TimeModeGroup = nullptr;
    QAction* MenuTimeLocal = nullptr;
    QAction* MenuTimeUTC = nullptr;
    QMenu* MenuUnit = nullptr;
    QActionGroup* UnitGroup = nullptr;
    QAction* MenuKm = nullptr;
    QAction* MenuMile = nullptr;
    QAction* MenuRotaview = nullptr;
    QMenu* MenuLangue = nullptr;
    QActionGroup* LanguageGroup = nullptr;
    QAction* MenuEnglish = nullptr;
    QAction* MenuFrancais = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuAide = nullptr;
    QAction* MenuAPropos = nullptr;
    QAction* menuconvert = nullptr;

    // DX position and station lists.
    TGroupBox* GroupBoxDX = nullptr;
    QLabel* LabelLocator = nullptr;
    TEdit* EditDXLocator = nullptr;
    TBitBtn* BitBtnConv = nullptr;
    QLabel* LabelLattitude = nullptr;
    TCheckBox* CheckBoxLattitudeNordDX = nullptr;
    TEdit* EditDXLattitude = nullptr;
    TCheckBox* CheckBoxLattitudeSudDX = nullptr;
    QLabel* LabelLongitude = nullptr;
    TCheckBox* CheckBoxLongitudeOuestDX = nullptr;
    TEdit* EditDXLongitude = nullptr;
    TCheckBox* CheckBoxLongitudeEstDX = nullptr;
    QLabel* LabelUTc = nullptr;
    TEdit* EditUTC = nullptr;
    QLabel* Label1 = nullptr;   // "DXCC", title of the prefix table
    QComboBox* ComboBoxListDX = nullptr;
    QLabel* LabelPrefixDX = nullptr;
    TEdit* EditDXCC = nullptr;
    QLabel* LabelPerso1 = nullptr;
    QComboBox* ComboBoxPerso1 = nullptr;
    QLabel* LabelPrefix1 = nullptr;
    TEdit* EditList1 = nullptr;
    QLabel* LabelPerso2 = nullptr;
    QComboBox* ComboBoxPerso2 = nullptr;
    QLabel* LabelPrefix2 = nullptr;
    TEdit* Editlist2 = nullptr;
    QLabel* LabelPerso3 = nullptr;
    QComboBox* ComboBoxPerso3 = nullptr;
    QLabel* LabelPrefix3 = nullptr;
    TEdit* EditList3 = nullptr;

    // Title, clock.
    QWidget* PanelTitre = nullptr;
    QLabel* ImageLogo = nullptr;
    QLabel* LabelTitre = nullptr;
    TEdit* EditDate = nullptr;
    TEdit* EditTime = nullptr;
    QLabel* LabelZ = nullptr;

    // Beam panel.
    TGroupBox* GroupBoxBeam = nullptr;
    QLabel* LabelAzimut = nullptr;
    TEdit* EditAzimut = nullptr;
    TUpDown* UpDownAzimut = nullptr;
    QLabel* LabelDistance = nullptr;
    TEdit* EditDistance = nullptr;
    TImage* Image1 = nullptr;   // the dial with the needle
    TImage* Image2 = nullptr;   // hidden clean copy of the dial
    TBitBtn* BitBtnLP = nullptr;

    // Pointing program.
    QWidget* PanelLampe = nullptr;
    TBitBtn* BitBtnRotaview = nullptr;
    QWidget* PanelRotaview = nullptr;
    QLabel* StaticTextRotaviewPath = nullptr;
    TEdit* EditRotaviewpath = nullptr;
    QPushButton* ButtonParcourirRotaview = nullptr;
    QPushButton* ButtonOKRotaview = nullptr;
    QPushButton* ButtonAnnuler = nullptr;
    QLabel* LabelRTV = nullptr;
    TLabelUrl* LabelUrlQuennet = nullptr;

    // Status line.
    QWidget* PanelInterface = nullptr;
    QLabel* LabelEtatLocal = nullptr;

    // Non-visual parts: the one-second timer, the azimuth channel's topic and
    // item, and the settings of the two open-file dialogs (the dialogs
    // themselves are platform services).
    QTimer* TimerSeconde = nullptr;
    DdeServerConv* Data = nullptr;
    DdeServerItem* Azimuth = nullptr;

    // The other windows of the program; they may be destroyed before this
    // one when the program ends.
    QPointer<TFormInit> FormInit;
    QPointer<TFormConv> FormConv;
    QPointer<TFormInfo> FormInfo;

private:
    struct OpenDialogSettings {
        QString InitialDir;
    };
    OpenDialogSettings OpenDialogFile;
    OpenDialogSettings OpenDialogRotaview;

    void buildLayout();
    void buildMenu();
    void buildDxGroup();
    void buildTitleAndClock();
    void buildBeamGroup();
    void buildLauncherPanels();
    void buildStatusPanel();

protected:
    Platform& platform_;

    // ===================================================================
    // Life cycle (Lifecycle.cpp)
    // ===================================================================
public:
    // Where the program keeps its files, as worked out before this window.
    const QString& ExeDirectory() const { return paths_.ExeDirectory; }
    const QString& ConfigPath() const { return paths_.ConfigPath; }
    const QString& ConfigTempPath() const { return paths_.ConfigTempPath; }
    bool ConfigExists() const { return paths_.ConfigExists; }
    // Where the list-file dialog starts.
    const QString& ListDialogDirectory() const { return paths_.ListDialogDirectory; }
    static QString VersionText() { return QStringLiteral(" V1.5.7"); }
    // The screen's scale, measured from the dial as the window is created.
    const ScreenScale& screenScale() const { return screenScale_; }

    void FormCreate();
    void FormShow();
    void FormActivate();
    // Returns whether the window may close.
    bool FormClose();
    void MenuQuitterClick();
    // A request to end from outside (the session ending, kill, a hang-up):
    // the settings are saved and the program ends, with no question asked
    // and no refusal, since nobody may be there to answer.
    void EndOnRequest();

    // The status label of the local station: locator and coordinates in
    // black, or "not initialized" in red.
    void ShowLocalStationStatus();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const ProgramPaths paths_;
    ScreenScale screenScale_;
    void connectLifecycle();

    // ===================================================================
    // Settings file (Settings.cpp)
    // ===================================================================
public:
    void read_configuration();
    void save_configuration();
    // The lines of the later parts, read with the file and written with it.
    ExtensionSettings& extensions() { return extensions_; }
    const ExtensionSettings& extensions() const { return extensions_; }

private:
    ExtensionSettings extensions_;
    // The settings file existed at start but could not be read: it is kept
    // at exit rather than replaced by the defaults.
    bool ConfigUnreadable = false;
    void connectSettings();
    // The coordinate a line holds, or none (the station's locator is then
    // forgotten, with a beep).
    std::optional<long double> readStoredCoordinate(const QString& value, long double maxMagnitude);

    // ===================================================================
    // DX position entry (DxEntry.cpp)
    // ===================================================================
public:
    // The DX position the fields last gave: its locator and its degrees, whose
    // hemispheres are the DX boxes'.
    DxPosition& dxPosition() { return dxPosition_; }
    const DxPosition& dxPosition() const { return dxPosition_; }

    // The change handlers and the boxes' recomputation act only on the
    // operator's own typing or clicking, that is while their control has
    // the focus; what the program writes elsewhere starts nothing.
    void EditDXLocatorChange();
    void EditDXLattitudeChange();
    void EditDXLongitudeChange();
    // A click into a field selects all of it, so that the next key replaces it.
    void EditDXLocatorClick();
    void EditDXLattitudeClick();
    void EditDXLongitudeClick();
    // Each box of a pair keeps the other opposite, whoever changed it.
    void CheckBoxLattitudeNordDXClick();
    void CheckBoxLattitudeSudDXClick();
    void CheckBoxLongitudeOuestDXClick();
    void CheckBoxLongitudeEstDXClick();
    void BitBtnConvClick();

    // The stored DX position and the boxes to the locator field, then the
    // beam; "locator" where the position has no locator.
    void UpdateDxLocator();
    // A DX position from another part of the program (the map, the
    // operating program's link): it takes the road of the operator's own
    // typing, as if the locator, or the latitude and longitude, had been
    // typed into their fields. Degrees are signed, north and east positive.
    void EnterDxLocator(const QString& locator);
    void EnterDxPosition(long double latitude, long double longitude);
    // A DX the operator chose by one deliberate act elsewhere in the program
    // (a place clicked on the map, a spot picked in the cluster window):
    // entered as above, then announced by dxChosen.
    void ChooseDxLocator(const QString& locator);
    void ChooseDxPosition(long double latitude, long double longitude);
    // Words about the DX entered from elsewhere (the operating program's
    // country), shown where a picked row shows its UTC offset.
    void ShowDxRemark(const QString& text);

    // Writes that the field's change handler does not hear.
    void SetDxLocatorText(const QString& text);
    void SetDxLatitudeText(const QString& text);
    void SetDxLongitudeText(const QString& text);

    // Station lists by number: 0 the prefix table, 1 to 3 the personal lists.
    static QList<int> AllStationLists();
    // Each list given shows its header row, or no row when its first row is
    // not a header, and its search field is emptied. The lists are taken in
    // their own order, whatever the order given.
    void ResetStationLists(const QList<int>& lists);

signals:
    // The operator chose a DX by one deliberate act, not by typing or a
    // search: the beam now shown is meant at once.
    void dxChosen();

private:
    void connectDxEntry();
    void dxLocatorTyped();
    DxPosition dxPosition_;
    // The three DX fields and the two box pairs, kept in step.
    PositionEditor* DxPositionEditor = nullptr;
    // What every hand edit of the DX position does first: the UTC offset and
    // the list selection belonged to the position before.
    void forgetListSelection();

    // ===================================================================
    // Local station (LocalStation.cpp; the window is TFormInit)
    // ===================================================================
public:
    // The own station's locator and position, which the local station
    // window edits and the settings file keeps.
    LocalStation& localStation() { return localStation_; }
    const LocalStation& localStation() const { return localStation_; }

    // Menu "&Init": shows the local station window, or brings it to the front.
    void MenuInitClick();

private:
    LocalStation localStation_;
    void connectLocalStation();
    // Hands the local station window what it reads here, and takes its
    // edits of the local position.
    void linkLocalStationWindow();
    void takeLocalStationEdit(const LocalStationEdit& edit);
    // The local station window has closed: the prefix table has the focus.
    void takeFocusBack();

    // ===================================================================
    // Degree converter (Converter.cpp; the window is TFormConv)
    // ===================================================================
public:
    void menuconvertClick();

private:
    void connectConverter();

    // ===================================================================
    // Beam readout (BeamReadout.cpp)
    // ===================================================================
public:
    // The beam the readout shows: azimuth, distance and the unit's factor.
    Beam& beam() { return beam_; }
    const Beam& beam() const { return beam_; }

    void ComputeBeam();
    void ShowAzimuth(const QString& text);
    void DrawBeamMarker();

    // Long path is on exactly while the long-path button's text is red.
    bool LongPathOn() const;
    // The azimuth and distance texts of a computed beam.
    QString AzimuthText(long double azimuth) const;
    QString DistanceText(long double distanceKm) const;
    // The item's text: the beam's azimuth in whole degrees, halves to even.
    void PublishAzimuth();
    // The azimuth the item holds, none before the first publication.
    std::optional<int> PublishedDegrees() const;
    // EditDistance with the beam's distance in the current unit, or with no
    // value.
    void ShowDistance();
    void BlankDistance();

private:
    Beam beam_;
    void connectBeamReadout();
    QChar decimalSeparator() const;

    // ===================================================================
    // Beam panel (BeamPanel.cpp)
    // ===================================================================
public:
    // An azimuth typed by hand, or written by the arrows.
    void EditAzimutChange();
    // After an arrow click or an arrow key has stepped the azimuth.
    void UpDownAzimutClick();
    // Switches between the short and the long path.
    void BitBtnLPClick();
    void MenuKmClick();
    void MenuMileClick();
    // Puts the caret into the azimuth field with its number selected.
    void LabelAzimutDblClick();

signals:
    // The long-path switch turned; LongPathOn() tells which way.
    void longPathSwitched();

private:
    void connectBeamPanel();
    void showDistanceUnit(QAction* item, const QString& caption, long double factor);
    // Writes a repaired azimuth text back; the write is a change of its own.
    void rewriteAzimuthText(const QString& text, int caret);
    // The unit item whose unit the distance is shown in. An item of an
    // exclusive group is already checked when its handler runs, so this,
    // not the check mark, tells whether the unit changes.
    QAction* unitShown_ = nullptr;

    // ===================================================================
    // Azimuth channel (AzimuthChannel.cpp)
    // ===================================================================
public:
    // Whether a client conversation is open, and the azimuth the tick last
    // published.
    const AzimuthPublication& publication() const { return publication_; }

    // Open and close of a client conversation on the topic. One flag, not a
    // count: any close clears it, whatever other conversations remain.
    void DataOpen();
    void DataClose();
    // The clock tick's step: the item follows the beam's azimuth whenever it has
    // moved since the tick last published it.
    void RepublishAzimuth();

    // The service a program file publishes under: its file name up to the
    // first dot ("/opt/orvane/Orvane" and "Orvane.bin" both give "Orvane").
    static QString ChannelServiceName(const QString& programFile);
    // Serves the topic and item under `service`, in place of whatever was
    // served before (conversations then open end without a close event, so
    // the flag is cleared). The window does this at its creation under the
    // running program's name; an empty name serves nothing.
    void StartAzimuthChannel(const QString& service);
    // The server, or null when nothing is served.
    AzimuthChannelServer* channelServer() const { return channelServer_; }

private:
    AzimuthPublication publication_;
    AzimuthChannelServer* channelServer_ = nullptr;
    void connectAzimuthChannel();

    // ===================================================================
    // Pointing program launcher (Launcher.cpp)
    // ===================================================================
public:
    // The pointing program's path and whether a launch waits for it.
    PointingProgram& pointingProgram() { return pointingProgram_; }
    const PointingProgram& pointingProgram() const { return pointingProgram_; }

    void MenuRotaviewClick();
    void BitBtnRotaviewClick();
    // Any button pressed on BitBtnRotaview; only the right one acts.
    void BitBtnRotaviewMouseDown(Qt::MouseButton button);
    void ButtonParcourirRotaviewClick();
    void ButtonOKRotaviewClick();
    void ButtonAnnulerClick();

private:
    PointingProgram pointingProgram_;
    void connectLauncher();
    enum class LaunchControl { Menu, Button };
    // The launch request of the menu item and of the button, which differ
    // only in where the focus goes when the path panel opens.
    void LaunchRequest(LaunchControl control);

    // ===================================================================
    // Station lists (StationLists.cpp)
    // ===================================================================
public:
    // The controls of one station list: 0 is the prefix table (its title is
    // fixed), 1 to 3 the personal lists (which alone have a menu item).
    struct StationListControls {
        QComboBox* Box = nullptr;
        TEdit* Search = nullptr;
        QLabel* Title = nullptr;
        QAction* MenuItem = nullptr;
    };
    static constexpr int kStationListCount = StationListState::kListCount;
    std::array<StationListControls, kStationListCount> StationLists{};
    // The lists' files, the active list and the search's marks.
    StationListState& stationLists() { return stationLists_; }
    const StationListState& stationLists() const { return stationLists_; }

    // Start-up steps that prepare the lists' contents.
    void PreparePrefixTable();
    void SelectFirstPersonalEntries();

    // Loads personal list `list` (1 to 3) from a file, as the "&My Lists"
    // menu does after its dialog and as the settings file does at start.
    void LoadListFile(int list, const QString& path);

    // "&My Lists": the open dialog, then the load of that list.
    void MenuListe1Click();
    void Menuliste2Click();
    void MenuListe3Click();

    // A row picked by the operator (never a change made by the program).
    void ComboBoxListDXClick();
    void ComboBoxPerso1Click();
    void ComboBoxPerso2Click();
    void ComboBoxPerso3Click();
    // The drop-down part closed.
    void ComboBoxListDXCloseUp();
    void ComboBoxPerso1CloseUp();
    void ComboBoxPerso2CloseUp();
    void ComboBoxPerso3CloseUp();
    // A search field's text changed.
    void EditDXCCChange();
    void EditList1Change();
    void Editlist2Change();
    void EditList3Change();

    // The current row of the active list becomes the DX position.
    void SelectStation();
    // The DX display after a row that gives no position.
    void RejectStationEntry();
    // Selects the row of `list` whose prefix best fits its search field.
    void SearchPrefix(int list);

private:
    StationListState stationLists_;
    void connectStationLists();
    void ChooseListFile();
    void StationListClick(int list);
    void StationListCloseUp(int list);
    std::array<StationListModel*, kStationListCount> stationListModels_{};

    // ===================================================================
    // Clock and time mode (Clock.cpp)
    // ===================================================================
public:
    // One tick of TimerSeconde: date and time in the chosen mode, then the
    // azimuth's republication.
    void TimerSecondeTimer();
    void MenuTimeLocalClick();
    void MenuTimeUTCClick();

private:
    void connectClock();

    // ===================================================================
    // Interface language (Language.cpp)
    // ===================================================================
public:
    // The language's code and the texts it keeps apart from the controls:
    // the value prefixes, the long-path captions, the status line's words,
    // the messages.
    InterfaceLanguage& language() { return language_; }
    const InterfaceLanguage& language() const { return language_; }

    // Re-applies the current language through its menu item, as every
    // activation of the window does.
    void ApplyLanguageCode();

    // The two switches: each writes its whole language, whatever the
    // current one.
    void MenuEnglishClick();
    void MenuFrancaisClick();

private:
    InterfaceLanguage language_;
    void connectLanguage();
    void applyLanguage(const QString& languageCode);
    // The status label in the new language: its locator and coordinates
    // stay, only the words before them change.
    void relabelLocalStationStatus();

    // ===================================================================
    // Help and About (HelpAbout.cpp)
    // ===================================================================
public:
    void MenuAideClick();
    void MenuAProposClick();

private:
    void connectHelpAbout();

    // ===================================================================
    // Map window (MapView.cpp; the window is map::MapWindow, the way to it
    // MapLink)
    // ===================================================================
public:
    QAction* MenuMap = nullptr;
    // Menu "Map": shows the map window, made when first asked for.
    void MenuMapClick();
    // What the map hears of this window; the rotator's heading goes to its
    // setAntennaHeading.
    MapLink* map() const { return map_; }

signals:
    // The needle or the local station's status was shown anew: the beam,
    // the DX position or the local station may have changed.
    void beamOrStationShown();

private:
    MapLink* map_ = nullptr;
    void connectMap();

    // ===================================================================
    // Rotator (RotatorPart.h: the Hamlib link, the Links window, the
    // antenna's needle). Created after the settings are read.
    // ===================================================================
public:
    QAction* MenuLinks = nullptr;   // "Links", Ctrl+L
    RotatorPart* rotator() const { return rotator_; }

private:
    RotatorPart* rotator_ = nullptr;
    void connectRotator();
};

}  // namespace orvane

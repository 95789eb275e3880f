// The main window's station lists: the prefix table prepared at start, the
// personal lists loaded from their files, and the "&My Lists" menu.

#include "app/LanguageTexts.h"
#include "app/StationListModel.h"
#include "app/StationRowDelegate.h"
#include "app/Unit1.h"
#include "controls/ClosedBoxText.h"
#include "controls/ComboBoxCloseUp.h"
#include "controls/ControlStyle.h"
#include "lists/ListFile.h"
#include "lists/PrefixTable.h"
#include "lists/PrefixTablePreparation.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>

#include <cerrno>
#include <optional>

namespace orvane {

namespace {

// List files first, everything else as the second choice.
const QString kListFileFilters = QStringLiteral("List/Liste (*.ovn *.txt);;All/Tous (*)");

// While it lives, a read-only file may be written by its owner; then the
// saved mode is put back, whatever happened in between. A file that does
// not exist, or is not read-only, is left alone.
class ReadOnlyLift {
public:
    ReadOnlyLift(Platform& platform, const QString& path) : platform_(platform), path_(path)
    {
        if (!platform_.isReadOnly(path_))
            return;
        saved_ = platform_.fileMode(path_);
        if (saved_)
            platform_.makeWritable(path_);
    }
    ~ReadOnlyLift()
    {
        if (saved_)
            platform_.setFileMode(path_, *saved_);
    }
    ReadOnlyLift(const ReadOnlyLift&) = delete;
    ReadOnlyLift& operator=(const ReadOnlyLift&) = delete;

private:
    Platform& platform_;
    const QString path_;
    std::optional<FileMode> saved_;
};

constexpr qsizetype kBytesPerMegabyte = 1024 * 1024;

// A file name that is not valid UTF-8 reaches the program with U+FFFD in
// place of each bad byte: that text names no file, and could not name it
// again from the settings file.
bool lostBytesOfItsName(int error, const QString& path)
{
    return error == ENOENT && path.contains(QChar::ReplacementCharacter);
}

QString tooLargeMessage(const QString& languageCode, const QString& path)
{
    return texts::kListTooLargeMessage.in(languageCode)
        .arg(path, QString::number(lists::kMaxListRows),
             QString::number(lists::kMaxListFileBytes / kBytesPerMegabyte));
}

// Gives a list box a model of its own, holding the items the box was
// designed with.
StationListModel* installStationListModel(QComboBox& box)
{
    QStringList designItems;
    for (int i = 0; i < box.count(); ++i)
        designItems.append(box.itemText(i));
    const int current = box.currentIndex();

    auto* model = new StationListModel(&box);
    model->setItems(std::move(designItems));
    box.setModel(model);
    box.setCurrentIndex(current);
    // The box keeps its designed size whatever its rows, every row is one
    // line in the same font, and the list drops down a screenful of rows
    // below the box: neither the box nor its drop-down part need measure
    // each row of a long list to lay itself out or to open.
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setStyle(ControlStyle::instance());
    // A station row is wider than the box: it shows on two lines.
    closedboxtext::fitHeightToLines(box);
    if (auto* view = qobject_cast<QListView*>(box.view()))
        view->setUniformItemSizes(true);
    box.setItemDelegate(new StationRowDelegate(&box));
    FitDropDownToRows(box, *model);
    return model;
}

}  // namespace

void TForm1::connectStationLists()
{
    const std::array<QComboBox*, kStationListCount> boxes{ComboBoxListDX, ComboBoxPerso1,
                                                          ComboBoxPerso2, ComboBoxPerso3};
    for (int n = 0; n < kStationListCount; ++n)
        stationListModels_[n] = installStationListModel(*boxes[n]);

    connect(MenuListe1, &QAction::triggered, this, &TForm1::MenuListe1Click);
    connect(Menuliste2, &QAction::triggered, this, &TForm1::Menuliste2Click);
    connect(MenuListe3, &QAction::triggered, this, &TForm1::MenuListe3Click);

    // activated: the operator's pick alone, by mouse or keyboard.
    connect(ComboBoxListDX, &QComboBox::activated, this, &TForm1::ComboBoxListDXClick);
    connect(ComboBoxPerso1, &QComboBox::activated, this, &TForm1::ComboBoxPerso1Click);
    connect(ComboBoxPerso2, &QComboBox::activated, this, &TForm1::ComboBoxPerso2Click);
    connect(ComboBoxPerso3, &QComboBox::activated, this, &TForm1::ComboBoxPerso3Click);

    onCloseUp(*ComboBoxListDX, [this] { ComboBoxListDXCloseUp(); });
    onCloseUp(*ComboBoxPerso1, [this] { ComboBoxPerso1CloseUp(); });
    onCloseUp(*ComboBoxPerso2, [this] { ComboBoxPerso2CloseUp(); });
    onCloseUp(*ComboBoxPerso3, [this] { ComboBoxPerso3CloseUp(); });

    connect(EditDXCC, &QLineEdit::textChanged, this, &TForm1::EditDXCCChange);
    connect(EditList1, &QLineEdit::textChanged, this, &TForm1::EditList1Change);
    connect(Editlist2, &QLineEdit::textChanged, this, &TForm1::Editlist2Change);
    connect(EditList3, &QLineEdit::textChanged, this, &TForm1::EditList3Change);
}

void TForm1::PreparePrefixTable()
{
    const lists::PreparedList table =
        lists::PreparePrefixTable(lists::BuiltInPrefixTable(), decimalSeparator());
    stationListModels_[0]->setItems(table.items);
    FitDropDownToRows(*ComboBoxListDX, *stationListModels_[0]);
    ComboBoxListDX->setCurrentIndex(table.currentIndex);
}

void TForm1::SelectFirstPersonalEntries()
{
    // Shows the design header row, or the first row of a file without one;
    // this selects no station.
    for (int n = 1; n < kStationListCount; ++n) {
        QComboBox* box = StationLists[n].Box;
        if (box->currentIndex() < 0 && box->count() > 0)
            box->setCurrentIndex(0);
    }
}

void TForm1::MenuListe1Click()
{
    stationLists_.setActiveList(1);
    ChooseListFile();
}

void TForm1::Menuliste2Click()
{
    stationLists_.setActiveList(2);
    ChooseListFile();
}

void TForm1::MenuListe3Click()
{
    stationLists_.setActiveList(3);
    ChooseListFile();
}

// The open dialog for the active list; cancelling it changes nothing.
void TForm1::ChooseListFile()
{
    const QString path =
        platform_.getOpenFileName(this, QString(), OpenDialogFile.InitialDir, kListFileFilters);
    if (path.isEmpty())
        return;
    LoadListFile(stationLists_.ActiveList(), path);
}

void TForm1::LoadListFile(int list, const QString& path)
{
    if (list < 1 || list >= kStationListCount)
        return;
    const StationListControls& controls = StationLists[list];
    stationLists_.setListFilePath(list, path);

    // The file must open for writing, as a sign that it is the operator's
    // own; a read-only mark does not count against it. The mark is back
    // before the read, which may take a while for a long list.
    int error = 0;
    {
        const ReadOnlyLift lift(platform_, path);
        error = platform_.testOpenForWriting(path);
    }
    // What was checked may have been swapped for a pipe since: the read
    // judges the file it opened. A file larger than any real list is not
    // read at all.
    fileaccess::ReadResult read;
    if (error == 0) {
        read = platform_.readRegularFile(path, lists::kMaxListFileBytes);
        error = read.error;
    }
    const QString text = error == 0 ? lists::DecodeListFileText(read.bytes) : QString();
    if (error == 0 && lists::CountRows(text, lists::kMaxListRows) > lists::kMaxListRows)
        error = EFBIG;
    if (error != 0) {
        const QString message = error == EFBIG ? tooLargeMessage(language_.LanguageCode(), path)
            : lostBytesOfItsName(error, path) ? texts::kListNameNotUtf8Message.in(language_.LanguageCode()).arg(path)
                                               : language_.FileOpenMessage() + QStringLiteral(" ERR:") + QString::number(error);
        platform_.showMessage(this, MessageIcon::Error, message, MessageButtons::Ok);
        stationLists_.setListFilePath(list, QString());
        return;
    }

    // A file without any text leaves the list as it was.
    std::optional<lists::LoadedList> loaded = lists::LoadListText(text);
    if (!loaded)
        return;
    if (loaded->title) {
        // The file's words, never read as markup.
        controls.Title->setTextFormat(Qt::PlainText);
        controls.Title->setText(*loaded->title);
        controls.MenuItem->setText(*loaded->title);
    }
    stationListModels_[list]->setItems(std::move(loaded->list.items));
    FitDropDownToRows(*controls.Box, *stationListModels_[list]);
    controls.Box->setCurrentIndex(loaded->list.currentIndex);
}

}  // namespace orvane

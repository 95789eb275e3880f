/*
 * Shows a DX cluster's spots in a list with the newest row at the top, keeps at most kMaxSpots
 * rows, and shows the node's other lines in a console below it. Each row keeps hidden values on
 * column 0 under the Role values: the locator, the position, the mode group and the short-path
 * beam. The filters and the long-path switch read those values back. The band and mode filters
 * hide rows without removing them. shownSpots() collects the visible rows that have a position,
 * and shownSpotsChanged tells the map to ask again. A double-click, or Enter on the current row,
 * emits a locator or a position to aim at.
 */
#include "forms/ClusterWindow.h"

#include "forms/ClusterTexts.h"

#include "geo/GreatCircle.h"
#include "links/ClusterSpot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

#include <cmath>

namespace orvane {

namespace {

// The order must match the header labels in showHeaders(); ColumnCount gives the tree its number
// of columns.
enum Column { Time, Frequency, Band, Mode, Call, Country, Azimuth, Distance, ColumnCount };

// Values kept on column 0 and never shown. The beam is stored as the short path, so setLongPath()
// can work out either path again later.
enum Role { LocatorRole = Qt::UserRole, LatitudeRole, LongitudeRole, ModeGroupRole, AzimuthRole, DistanceRole };

using links::cluster::ModeGroup;
// The mode filter's choices after "All modes", in its order.
struct ModeChoice {
    ModeGroup group;
    texts::Bilingual name;
};
// Entry i fills modeFilter_ item i + 1 in the constructor and in applyLanguage(), so both loops
// depend on this order.
constexpr ModeChoice kModeChoices[] = {{ModeGroup::Cw, cluster::texts::kCw},
                                       {ModeGroup::Phone, cluster::texts::kPhone},
                                       {ModeGroup::Digital, cluster::texts::kDigital}};

// With one decimal, 14025 kHz shows as "14025.0".
constexpr int kFrequencyDecimals = 1;

}  // namespace

// Builds every widget with empty texts, then calls applyLanguage() last to fill in the labels, the
// filters' first items and the column headers.
ClusterWindow::ClusterWindow(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("ClusterWindow"), parent)
{
    auto* layout = new QGridLayout(this);
    nodeLabel_ = new QLabel(this);
    callLabel_ = new QLabel(this);
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("ClusterAddress"));
    call_ = new QLineEdit(this);
    call_->setObjectName(QStringLiteral("ClusterCall"));
    link_ = new QCheckBox(this);
    link_->setObjectName(QStringLiteral("ClusterLink"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ClusterStatus"));
    // The node's and the system's words: never read as markup.
    status_->setTextFormat(Qt::PlainText);
    hint_ = new QLabel(this);
    // The first item of each filter lets every spot through.
    bandFilter_ = new QComboBox(this);
    bandFilter_->setObjectName(QStringLiteral("ClusterBandFilter"));
    // Its text comes from applyLanguage(). passesFilters() treats index 0 as "any band".
    bandFilter_->addItem(QString());
    bandFilter_->addItems(links::cluster::BandNames());
    onMap_ = new QCheckBox(this);
    onMap_->setObjectName(QStringLiteral("ClusterOnMap"));
    modeFilter_ = new QComboBox(this);
    modeFilter_->setObjectName(QStringLiteral("ClusterModeFilter"));
    // The data ModeGroup::Unknown means "all modes". As a result, a spot whose group is Unknown
    // shows only while this item is chosen.
    modeFilter_->addItem(QString(), int(ModeGroup::Unknown));
    for (const ModeChoice& choice : kModeChoices)
        modeFilter_->addItem(QString(), int(choice.group));

    spots_ = new QTreeWidget(this);
    spots_->setObjectName(QStringLiteral("ClusterSpots"));
    spots_->setColumnCount(ColumnCount);
    spots_->setRootIsDecorated(false);
    spots_->setUniformRowHeights(true);
    spots_->setSelectionMode(QAbstractItemView::SingleSelection);
    // eventFilter() catches Enter and Return on the list so they aim the current row.
    spots_->installEventFilter(this);
    console_ = new QPlainTextEdit(this);
    console_->setObjectName(QStringLiteral("ClusterConsole"));
    console_->setReadOnly(true);
    // Once the console is full, the oldest line is dropped for each new one.
    console_->setMaximumBlockCount(kMaxConsoleLines);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(spots_);
    split->addWidget(console_);

    layout->addWidget(nodeLabel_, 0, 0);
    layout->addWidget(address_, 0, 1);
    layout->addWidget(callLabel_, 0, 2);
    layout->addWidget(call_, 0, 3);
    layout->addWidget(link_, 0, 4);
    auto* filters = new QHBoxLayout;
    filters->addWidget(bandFilter_);
    filters->addWidget(modeFilter_);
    filters->addWidget(onMap_);
    filters->addStretch();
    layout->addLayout(filters, 1, 0, 1, 5);
    layout->addWidget(split, 2, 0, 1, 5);
    layout->addWidget(hint_, 3, 0, 1, 3);
    layout->addWidget(status_, 3, 3, 1, 2);

    connect(spots_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { aim(item); });
    connect(address_, &QLineEdit::editingFinished, this, &ClusterWindow::linkChanged);
    connect(call_, &QLineEdit::editingFinished, this, &ClusterWindow::linkChanged);
    connect(link_, &QCheckBox::clicked, this, &ClusterWindow::linkChanged);
    connect(onMap_, &QCheckBox::clicked, this, &ClusterWindow::spotsOnMapChanged);
    // Any change to either filter hides or shows every row again and emits shownSpotsChanged.
    connect(bandFilter_, &QComboBox::currentIndexChanged, this, &ClusterWindow::applyFilters);
    connect(modeFilter_, &QComboBox::currentIndexChanged, this, &ClusterWindow::applyFilters);
    applyLanguage(QStringLiteral("E"));
}

// Puts the new row at the top, hides it if the filters leave it out, and then drops rows from the
// bottom beyond kMaxSpots. For example, with 500 rows a new spot makes 501 and the last row is
// deleted. The signal fires only when a visible row came or went.
void ClusterWindow::addSpot(const ClusterRow& row)
{
    auto* item = new QTreeWidgetItem;
    item->setText(Time, row.time);
    item->setText(Frequency, QString::number(row.kHz, 'f', kFrequencyDecimals));
    item->setText(Band, row.band);
    item->setText(Mode, row.mode);
    item->setData(0, ModeGroupRole, int(row.modeGroup));
    item->setText(Call, row.call);
    item->setText(Country, row.country);
    // A row gets a beam only when both values are present; otherwise its Azimuth and Distance
    // cells stay empty.
    if (row.azimuth && row.distanceKm) {
        item->setData(0, AzimuthRole, *row.azimuth);
        item->setData(0, DistanceRole, *row.distanceKm);
        showBeam(*item);
    }
    item->setData(0, LocatorRole, row.locator);
    // The position is stored only as a pair. shownSpots() and aim() test the latitude alone.
    if (row.latitude && row.longitude) {
        item->setData(0, LatitudeRole, *row.latitude);
        item->setData(0, LongitudeRole, *row.longitude);
    }
    spots_->insertTopLevelItem(0, item);
    // Hidden only once in the list: a row outside it has nothing to hide.
    item->setHidden(!passesFilters(*item));
    bool shownChanged = !item->isHidden();
    // This is a loop, not a single check, so a list that is already over the cap is also trimmed
    // back to kMaxSpots.
    while (spots_->topLevelItemCount() > kMaxSpots) {
        QTreeWidgetItem* oldest = spots_->takeTopLevelItem(spots_->topLevelItemCount() - 1);
        // Dropping a hidden row leaves the visible set unchanged, so only a visible row sets the
        // flag.
        shownChanged = shownChanged || !oldest->isHidden();
        delete oldest;
    }
    if (shownChanged)
        emit shownSpotsChanged();
}

void ClusterWindow::addText(const QString& line)
{
    console_->appendPlainText(line);
}

void ClusterWindow::setStatus(const QString& text)
{
    status_->setText(text);
}

int ClusterWindow::spotCount() const
{
    return spots_->topLevelItemCount();
}

QString ClusterWindow::address() const
{
    // Surrounding blanks are removed here, so callers never see them.
    return address_->text().trimmed();
}

QString ClusterWindow::call() const
{
    return call_->text().trimmed();
}

bool ClusterWindow::linkOn() const
{
    return link_->isChecked();
}

void ClusterWindow::setLink(const QString& address, const QString& call, bool on)
{
    address_->setText(address);
    call_->setText(call);
    link_->setChecked(on);
}

// Sets every visible text in the given language. Mode items 1 to 3 take their names from
// kModeChoices in the same order the constructor added them.
void ClusterWindow::applyLanguage(const QString& languageCode)
{
    namespace t = cluster::texts;
    setWindowTitle(t::kWindowTitle.in(languageCode));
    nodeLabel_->setText(t::kNode.in(languageCode));
    callLabel_->setText(t::kCall.in(languageCode));
    link_->setText(t::kLink.in(languageCode));
    hint_->setText(t::kHint.in(languageCode));
    onMap_->setText(t::kOnMap.in(languageCode));
    bandFilter_->setItemText(0, t::kAllBands.in(languageCode));
    modeFilter_->setItemText(0, t::kAllModes.in(languageCode));
    int index = 1;
    for (const ModeChoice& choice : kModeChoices)
        modeFilter_->setItemText(index++, choice.name.in(languageCode));
    // This is stored before showHeaders(), which reads the language from this member and not from
    // its argument.
    languageCode_ = languageCode;
    showHeaders();
}

void ClusterWindow::showHeaders()
{
    namespace t = cluster::texts;
    const QString& language = languageCode_;
    // The labels follow the Column order. The azimuth and distance titles change with longPath_.
    spots_->setHeaderLabels({t::kTime.in(language), t::kFrequency.in(language), t::kBand.in(language),
                             t::kMode.in(language), t::kDxCall.in(language), t::kCountry.in(language),
                             (longPath_ ? t::kAzimuthLongPath : t::kAzimuth).in(language),
                             (longPath_ ? t::kDistanceLongPath : t::kDistance).in(language)});
}

// Enter or Return on the spot list with a current row aims that row and is consumed. Every other
// event goes to the base class.
bool ClusterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == spots_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && spots_->currentItem()) {
            aim(spots_->currentItem());
            return true;
        }
    }
    return SecondaryWindow::eventFilter(watched, event);
}

void ClusterWindow::setLongPath(bool on)
{
    // Setting the same value again does no work.
    if (on == longPath_)
        return;
    longPath_ = on;
    showHeaders();
    // Hidden rows are updated too, so they are correct if a filter shows them later.
    for (int row = 0; row < spots_->topLevelItemCount(); ++row)
        showBeam(*spots_->topLevelItem(row));
}

// Builds the short-path beam from the stored roles, turns it to the long path while longPath_ is
// set, and writes both values rounded to whole numbers (for example, 123.6 becomes "124"). Rows
// without an azimuth are left unchanged.
void ClusterWindow::showBeam(QTreeWidgetItem& item) const
{
    const QVariant azimuth = item.data(0, AzimuthRole);
    if (!azimuth.isValid())
        return;
    geo::Beam beam{azimuth.toDouble(), item.data(0, DistanceRole).toDouble()};
    if (longPath_)
        beam = geo::LongPath(beam);
    item.setText(Azimuth, QString::number(std::lround(double(beam.azimuth))));
    item.setText(Distance, QString::number(std::lround(double(beam.distanceKm))));
}

bool ClusterWindow::spotsOnMap() const
{
    return onMap_->isChecked();
}

void ClusterWindow::setSpotsOnMap(bool on)
{
    onMap_->setChecked(on);
}

// Walks from the top, so the newest rows come first. Hidden rows and rows without a latitude are
// skipped, and the walk stops after `most` entries. A `most` of zero or less gives an empty list.
QList<ShownSpot> ClusterWindow::shownSpots(int most) const
{
    QList<ShownSpot> shown;
    for (int row = 0; row < spots_->topLevelItemCount() && shown.size() < most; ++row) {
        const QTreeWidgetItem* item = spots_->topLevelItem(row);
        const QVariant latitude = item->data(0, LatitudeRole);
        if (item->isHidden() || !latitude.isValid())
            continue;
        shown.append({item->text(Call), latitude.toDouble(), item->data(0, LongitudeRole).toDouble()});
    }
    return shown;
}

void ClusterWindow::applyFilters()
{
    for (int row = 0; row < spots_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = spots_->topLevelItem(row);
        item->setHidden(!passesFilters(*item));
    }
    // This signal is always emitted, even when no row changed.
    emit shownSpotsChanged();
}

bool ClusterWindow::passesFilters(const QTreeWidgetItem& item) const
{
    // An index of -1 (no item chosen) also counts as "any band".
    const bool anyBand = bandFilter_->currentIndex() <= 0;
    const auto group = ModeGroup(modeFilter_->currentData().toInt());
    // The band compares by the combo box's text, so a row matches only when its Band cell equals
    // the chosen name exactly.
    return (anyBand || item.text(Band) == bandFilter_->currentText())
           && (group == ModeGroup::Unknown || item.data(0, ModeGroupRole).toInt() == int(group));
}

// A locator takes precedence over a position. A row with neither emits nothing.
void ClusterWindow::aim(QTreeWidgetItem* item)
{
    const QString locator = item->data(0, LocatorRole).toString();
    if (!locator.isEmpty()) {
        emit locatorChosen(locator);
        return;
    }
    const QVariant latitude = item->data(0, LatitudeRole);
    const QVariant longitude = item->data(0, LongitudeRole);
    if (latitude.isValid() && longitude.isValid())
        emit positionChosen(latitude.toDouble(), longitude.toDouble());
}

}  // namespace orvane

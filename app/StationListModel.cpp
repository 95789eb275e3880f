/*
 * Holds a station list box's rows as one string list and serves them to the box: cut for display,
 * whole for editing and hints. Two caches sit beside the rows, the prefix index and the shown
 * widths. Both are mutable, so that const getters can fill them on first use. Every change to the
 * rows through setData, insertRows or removeRows drops both caches via forgetMeasures.
 */
#include "app/StationListModel.h"

#include <algorithm>

namespace orvane {

StationListModel::StationListModel(QObject* parent) : QAbstractListModel(parent) {}

void StationListModel::setItems(QStringList items)
{
    beginResetModel();
    items_ = std::move(items);
    // Stale widths are dropped and measured again on the next call to shownWidths.
    shownWidths_.reset();
    // Gathered with the load, so that the first keystroke is as quick as the
    // next ones.
    prefixes_.emplace(items_);
    endResetModel();
}

const lists::PrefixIndex& StationListModel::prefixes() const
{
    if (!prefixes_)
        prefixes_.emplace(items_);
    return *prefixes_;
}

QString StationListModel::shownText(const QString& row)
{
    if (row.size() <= kMaxShownCharacters)
        return row;
    // A 250-character row shows as its first 200 characters and an ellipsis, 201 characters in
    // all.
    return row.first(kMaxShownCharacters) + u'\u2026';
}

const StationListModel::ShownWidths& StationListModel::shownWidths() const
{
    if (shownWidths_)
        return *shownWidths_;
    ShownWidths widths;
    for (const QString& item : items_) {
        // At most 201 characters are measured, the length of a cut row's shown text, so a huge row
        // costs no more than a short one.
        const QStringView row = QStringView(item).first(std::min(item.size(), kMaxShownCharacters + 1));
        if (!row.contains(u'\t')) {
            widths.plainRows = std::max(widths.plainRows, row.size());
            continue;
        }
        qsizetype start = 0;
        for (int field = 0; field < kShownFields; ++field) {
            // The fifth field looks for no tab and runs to the end, so further tabs stay in it. A
            // row with fewer fields stops early: "A\tBB\tCCC" gives widths 1, 2 and 3 to the first
            // three fields.
            const qsizetype tab = field + 1 < kShownFields ? row.indexOf(u'\t', start) : -1;
            const qsizetype end = tab < 0 ? row.size() : tab;
            widths.fields[field] = std::max(widths.fields[field], end - start);
            if (tab < 0)
                break;
            start = tab + 1;
        }
    }
    shownWidths_ = widths;
    return *shownWidths_;
}

void StationListModel::forgetMeasures()
{
    prefixes_.reset();
    shownWidths_.reset();
}

int StationListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant StationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    if (role == Qt::DisplayRole)
        return shownText(items_[index.row()]);
    if (role == Qt::EditRole || role == Qt::ToolTipRole)
        return items_[index.row()];
    return {};
}

Qt::ItemFlags StationListModel::flags(const QModelIndex& index) const
{
    // Rows can be picked, never edited in the drop-down part.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool StationListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Display and edit roles both set the full text; the cut display text is derived from it, not
    // stored.
    if (!index.isValid() || index.row() >= items_.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    items_[index.row()] = value.toString();
    forgetMeasures();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool StationListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > items_.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    // Rows arrive empty; row may equal the size, which appends them.
    items_.insert(row, count, QString());
    forgetMeasures();
    endInsertRows();
    return true;
}

bool StationListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > items_.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    items_.remove(row, count);
    forgetMeasures();
    endRemoveRows();
    return true;
}

}  // namespace orvane

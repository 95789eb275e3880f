#include "app/StationListModel.h"

namespace orvane {

StationListModel::StationListModel(QObject* parent) : QAbstractListModel(parent) {}

void StationListModel::setItems(QStringList items)
{
    beginResetModel();
    items_ = std::move(items);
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

int StationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant StationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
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
    if (!index.isValid() || index.row() >= items_.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    items_[index.row()] = value.toString();
    prefixes_.reset();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool StationListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > items_.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    items_.insert(row, count, QString());
    prefixes_.reset();
    endInsertRows();
    return true;
}

bool StationListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > items_.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    items_.remove(row, count);
    prefixes_.reset();
    endRemoveRows();
    return true;
}

}  // namespace orvane

#include "app/StationListModel.h"

namespace orvane {

StationListModel::StationListModel(QObject* parent) : QAbstractListModel(parent) {}

void StationListModel::setItems(QStringList items)
{
    beginResetModel();
    items_ = std::move(items);
    prefixes_ = lists::PrefixIndex(items_);
    endResetModel();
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

}  // namespace orvane

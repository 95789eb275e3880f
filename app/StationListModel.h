#pragma once
// The items of a station list box: lines of text that a load replaces as a
// whole and nobody edits in place. One reset per load, however long the
// list, and the prefixes of the lines stay at hand for the prefix search.

#include "lists/PrefixSearch.h"

#include <QAbstractListModel>
#include <QStringList>

namespace orvane {

class StationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StationListModel(QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    const lists::PrefixIndex& prefixes() const { return prefixes_; }
    void setItems(QStringList items);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList items_;
    lists::PrefixIndex prefixes_;
};

}  // namespace orvane

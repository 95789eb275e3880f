#pragma once
// The items of a station list box: lines of text that a load replaces as a
// whole, with one reset however long the list, and the prefixes of the lines
// gathered for the prefix search. The box's own item functions (addItem,
// clear, setItemText) work on it too; the prefixes are then gathered again
// when the search next needs them.

#include "lists/PrefixSearch.h"

#include <QAbstractListModel>
#include <QStringList>

#include <optional>

namespace orvane {

class StationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StationListModel(QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    void setItems(QStringList items);
    const lists::PrefixIndex& prefixes() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    QStringList items_;
    mutable std::optional<lists::PrefixIndex> prefixes_;
};

}  // namespace orvane

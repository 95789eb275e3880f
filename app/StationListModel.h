#pragma once
// The items of a station list box: lines of text that a load replaces as a
// whole, with one reset however long the list, and the prefixes of the lines
// gathered for the prefix search. The box's own item functions (addItem,
// clear, setItemText) work on it too; the prefixes are then gathered again
// when the search next needs them.
//
// A row is shown cut to kMaxShownCharacters (a list may hold a line of a
// hundred megabytes, which would cost every paint and every measure of the
// drop-down part); its full text stays its edit text and its hint, and is
// what a pick reads.

#include "lists/PrefixSearch.h"

#include <QAbstractListModel>
#include <QStringList>

#include <array>
#include <optional>

namespace orvane {

class StationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StationListModel(QObject* parent = nullptr);

    // Far longer than any real row, which rarely passes sixty characters.
    static constexpr qsizetype kMaxShownCharacters = 200;
    // The fields a station row is shown in: prefix, name, latitude,
    // longitude, and the UTC text with anything after it.
    static constexpr int kShownFields = 5;
    // The longest shown text of each field over the rows that hold a tab,
    // and of the rows that hold none (header rows), in characters.
    struct ShownWidths {
        std::array<qsizetype, kShownFields> fields{};
        qsizetype plainRows = 0;
    };
    const ShownWidths& shownWidths() const;
    // A row as it is shown.
    static QString shownText(const QString& row);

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
    mutable std::optional<ShownWidths> shownWidths_;
    void forgetMeasures();
};

}  // namespace orvane

#pragma once
// How the drop-down part of a station list shows its rows: each row whole,
// its fields in aligned columns. The usual way would cut every row to the
// box's width in the middle, hiding the name and the coordinates, and would
// set the fields at fixed tab stops that a long name overruns.
//
// The columns are as wide as the field's longest text in the list (counted
// in characters, so that no row has to be measured in pixels: a list may
// hold a hundred thousand rows); a field that still overruns its column
// pushes the rest of its row to the right rather than being cut.

#include <QFontMetrics>
#include <QList>
#include <QStyledItemDelegate>

class QComboBox;

namespace orvane {

class StationListModel;

class StationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where each field after the first starts, from the start of the text.
    static QList<qreal> fieldStops(const StationListModel& model, const QFontMetrics& metrics);
    // The width the text of the widest row needs.
    static int rowsWidth(const StationListModel& model, const QFontMetrics& metrics);
};

// Makes the drop-down part of `box` (whose model is `model`) wide enough to
// show its widest row, never narrower than the box; after each load.
void FitDropDownToRows(QComboBox& box, const StationListModel& model);

}  // namespace orvane

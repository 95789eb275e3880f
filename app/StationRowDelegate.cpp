/*
 * Draws each row of a station list's drop-down with its tabs set at stops worked out from the
 * model's shown widths in characters, so that the fields line up in columns. fieldStops gives
 * those stops; rowsWidth adds the last field to them; FitDropDownToRows adds the view's frame,
 * scroll bar and margins and widens the drop-down's window to that width. No row is measured in
 * pixels.
 */
#include "app/StationRowDelegate.h"

#include "app/StationListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The width a character of a field is given. A capital is about as wide as
// the widest common letters; names are mostly small letters, so a column
// rarely falls short.
qreal characterWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QLatin1Char('N'));
}

// Blank space between two columns, in characters.
constexpr qreal kColumnGapCharacters = 1.5;

}  // namespace

QList<qreal> StationRowDelegate::fieldStops(const StationListModel& model, const QFontMetrics& metrics)
{
    const StationListModel::ShownWidths& widths = model.shownWidths();
    const qreal character = characterWidth(metrics);
    QList<qreal> stops;
    qreal x = 0;
    // One stop per field but the last, each the sum of the earlier widths plus gaps: with widths
    // 10 and 4 and an 8-pixel character, the stops are (10+1.5)*8 = 92 and 92 + (4+1.5)*8 = 136.
    for (int field = 0; field + 1 < StationListModel::kShownFields; ++field) {
        x += (static_cast<qreal>(widths.fields[field]) + kColumnGapCharacters) * character;
        stops.append(x);
    }
    return stops;
}

int StationRowDelegate::rowsWidth(const StationListModel& model, const QFontMetrics& metrics)
{
    const StationListModel::ShownWidths& widths = model.shownWidths();
    const qreal character = characterWidth(metrics);
    // constLast needs at least one stop, so kShownFields must be two or more.
    const qreal fields = fieldStops(model, metrics).constLast()
        + static_cast<qreal>(widths.fields[StationListModel::kShownFields - 1]) * character;
    const qreal plain = static_cast<qreal>(widths.plainRows) * character;
    const bool anyFields = std::any_of(widths.fields.begin(), widths.fields.end(),
                                       [](qsizetype width) { return width > 0; });
    // When every field width is zero, the gaps alone would give a width, so only the plain rows
    // count; the result is rounded up to whole pixels.
    return static_cast<int>(std::ceil(std::max(anyFields ? fields : 0, plain)));
}

void StationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    // Rows of any other model are painted the default way.
    const auto* model = qobject_cast<const StationListModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The text is cleared so that drawControl paints only the background, selection and focus.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as usual; the text is drawn here.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabArray(fieldStops(*model, item.fontMetrics));
    // save and restore keep this row's font and pen from reaching the next row.
    painter->save();
    painter->setFont(item.font);
    const QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
    painter->drawText(QRectF(textRect), text, layout);
    painter->restore();
}

void FitDropDownToRows(QComboBox& box, const StationListModel& model)
{
    QAbstractItemView* view = box.view();
    const QFontMetrics metrics(view->font());
    // The text's margins inside a row, the frame and the scroll bar.
    const int textMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int chrome = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + textMargin;
    const int width = StationRowDelegate::rowsWidth(model, metrics) + chrome;
    view->window()->setMinimumWidth(std::max(width, box.width()));
}

}  // namespace orvane

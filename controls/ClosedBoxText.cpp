#include "controls/ClosedBoxText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace orvane::closedboxtext {

namespace {

QString shown(QString text)
{
    return text.replace(u'\t', u' ');
}

bool fits(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(text) <= width;
}

// Where the first line of `text` ends when it is wrapped at blanks (or
// anywhere in a word longer than the line) to `width`.
qsizetype wrappedLineEnd(const QString& text, const QFont& font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
    return std::max<qsizetype>(line.textLength(), 1);
}

QStyleOptionComboBox closedBoxOption(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    option.frame = true;
    option.currentText = box.currentText();
    return option;
}

// Two lines at most in `font`; nothing when the text needs more, or the
// second line cut with "…" where `cutToFit`.
std::optional<QStringList> linesIn(const QString& text, const QFont& font, int width, bool cutToFit)
{
    const QFontMetrics metrics(font);
    const QString whole = shown(text);
    if (fits(whole, metrics, width))
        return QStringList{whole};
    // The last field boundary that leaves a first line that fits.
    for (qsizetype tab = text.lastIndexOf(u'\t'); tab > 0; tab = text.lastIndexOf(u'\t', tab - 1)) {
        const QString first = shown(text.left(tab));
        if (!fits(first, metrics, width))
            continue;
        const QString second = shown(text.mid(tab + 1));
        if (fits(second, metrics, width))
            return QStringList{first, second};
        break;   // an earlier boundary leaves a longer second line
    }
    const qsizetype end = wrappedLineEnd(whole, font, width);
    const QString second = whole.mid(end).trimmed();
    if (fits(second, metrics, width))
        return QStringList{whole.left(end).trimmed(), second};
    if (!cutToFit)
        return std::nullopt;
    return QStringList{whole.left(end).trimmed(), metrics.elidedText(second, Qt::ElideRight, width)};
}

}  // namespace

Arrangement arrange(const QString& text, const QFont& font, int width)
{
    const int designPixels = font.pixelSize();
    const int smallest = designPixels > 0 ? static_cast<int>(std::ceil(designPixels * kSmallestFontShare)) : 0;
    QFont shrunk = font;
    for (int pixels = designPixels; pixels > smallest; --pixels) {
        shrunk.setPixelSize(pixels);
        if (std::optional<QStringList> lines = linesIn(text, shrunk, width, false))
            return {shrunk, *lines};
    }
    if (smallest > 0)
        shrunk.setPixelSize(smallest);
    return {shrunk, *linesIn(text, shrunk, width, true)};
}

QRect textRect(const QStyle& style, const QStyleOptionComboBox& option, const QWidget* box)
{
    // The margin the usual drawing keeps on each side.
    return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).adjusted(1, 0, -1, 0);
}

QRect textRect(const QComboBox& box)
{
    return textRect(*box.style(), closedBoxOption(box), &box);
}

void fitHeightToLines(QComboBox& box)
{
    const int frame = box.height() - textRect(box).height();
    const int wanted = kMaxLines * box.fontMetrics().lineSpacing() + frame;
    if (wanted > box.height())
        box.resize(box.width(), wanted);
}

}  // namespace orvane::closedboxtext

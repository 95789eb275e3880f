#include "controls/PlainToolTip.h"

#include <QTextDocument>

namespace orvane {

QString PlainToolTip(const QString& text)
{
    // Left as it is when Qt would show it plain anyway: a tool tip that is
    // rich text also wraps, which an ordinary row must not.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace orvane

#include "controls/DesignScale.h"

#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace orvane {

namespace {

// Metric-compatible faces that stand in for a design face where the face
// itself is not installed.
struct StandIn {
    QStringView design;
    QStringView installed;
};
constexpr StandIn kStandIns[] = {
    {u"Arial", u"Liberation Sans"},
};

}  // namespace

// Asking for a missing family by name makes the font matcher search the
// system's substitutes anew for every style of it, which costs about as much
// as loading a face.
QString DesignScale::installedFamily(const QString& family)
{
    // Fonts are made on the GUI thread only.
    static QHash<QString, QString> resolved;
    if (const auto known = resolved.constFind(family); known != resolved.cend())
        return *known;
    const QStringList installed = QFontDatabase::families();
    QString chosen = family;
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        for (const StandIn& standIn : kStandIns) {
            if (family.compare(standIn.design, Qt::CaseInsensitive) == 0
                && installed.contains(standIn.installed, Qt::CaseInsensitive)) {
                chosen = standIn.installed.toString();
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

DesignScale DesignScale::of(const QWidget& widget)
{
    return DesignScale(widget.logicalDpiX());
}

int DesignScale::operator()(int designPixels) const
{
    // Integer arithmetic, halves away from zero, as a design tool scales.
    const long long scaled = static_cast<long long>(designPixels) * dpi_;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                        : -((-scaled + half) / kDesignDpi));
}

QRect DesignScale::rect(int x, int y, int width, int height) const
{
    return QRect((*this)(x), (*this)(y), (*this)(width), (*this)(height));
}

QFont DesignScale::font(const QString& family, int designPixelSize, bool bold, bool italic) const
{
    QFont f(installedFamily(family));
    f.setPixelSize((*this)(designPixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace orvane

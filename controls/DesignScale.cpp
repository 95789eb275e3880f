#include "controls/DesignScale.h"

#include <QWidget>

namespace orvane {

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
    QFont f(family);
    f.setPixelSize((*this)(designPixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace orvane

#pragma once
// Drawing into an SVG file, the one use of QtSvg, in a plugin of its own
// loaded when an SVG is first written (see PluginLoader.h).

#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtPlugin>

#include <memory>

class QIODevice;

namespace orvane::plugins {

struct SvgPicture {
    QSize size;          // in pixels
    QRect viewBox;
    QString title;
    QString description;
};

class SvgWriter {
public:
    virtual ~SvgWriter() = default;
    // A device that writes the picture painted on it to `output` (or, with
    // no device, to the file `fileName`) when the painter ends.
    virtual std::unique_ptr<QPaintDevice> newPicture(const QString& fileName, QIODevice* output,
                                                     const SvgPicture& picture) = 0;
};

// A device writing an SVG file; nullptr, with the reason in `error`, when the
// SVG plugin cannot be loaded.
std::unique_ptr<QPaintDevice> NewSvgPicture(const QString& fileName, const SvgPicture& picture,
                                            QString* error = nullptr);
// The same, written to a device (a QSaveFile, say).
std::unique_ptr<QPaintDevice> NewSvgPicture(QIODevice& output, const SvgPicture& picture, QString* error = nullptr);

}  // namespace orvane::plugins

#define ORVANE_SVG_WRITER_IID "org.orvane.SvgWriter/1"
Q_DECLARE_INTERFACE(orvane::plugins::SvgWriter, ORVANE_SVG_WRITER_IID)

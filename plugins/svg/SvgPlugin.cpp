// The SVG plugin: QSvgGenerator behind the SvgWriter interface, the only
// code that uses QtSvg.

#include "plugins/SvgWriter.h"

#include <QObject>
#include <QSvgGenerator>

namespace orvane::plugins {

// Exposes QSvgGenerator as an SvgWriter plugin, found by Qt's plugin loader under the interface id
// declared in the metadata.
class SvgPlugin : public QObject, public SvgWriter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_SVG_WRITER_IID)
    Q_INTERFACES(orvane::plugins::SvgWriter)
public:
    std::unique_ptr<QPaintDevice> newPicture(const QString& fileName, QIODevice* output,
                                             const SvgPicture& picture) override
    {
        auto svg = std::make_unique<QSvgGenerator>();
        // A given output device wins; the file name is used only when output is null, so a caller
        // writing to memory can pass any name.
        if (output)
            svg->setOutputDevice(output);
        else
            svg->setFileName(fileName);
        // The size, view box, title and description all come from the picture as given. The caller
        // owns the returned device and paints on it.
        svg->setSize(picture.size);
        svg->setViewBox(picture.viewBox);
        svg->setTitle(picture.title);
        svg->setDescription(picture.description);
        return svg;
    }
};

}  // namespace orvane::plugins

#include "SvgPlugin.moc"

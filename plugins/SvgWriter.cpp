#include "plugins/SvgWriter.h"

#include "plugins/PluginLoader.h"

namespace orvane::plugins {

namespace {

constexpr char kPluginFile[] = "orvane_svg";

std::unique_ptr<QPaintDevice> NewPicture(const QString& fileName, QIODevice* output, const SvgPicture& picture,
                                         QString* error)
{
    SvgWriter* writer = Load<SvgWriter>(QString::fromLatin1(kPluginFile), error);
    return writer ? writer->newPicture(fileName, output, picture) : nullptr;
}

}  // namespace

std::unique_ptr<QPaintDevice> NewSvgPicture(const QString& fileName, const SvgPicture& picture, QString* error)
{
    return NewPicture(fileName, nullptr, picture, error);
}

std::unique_ptr<QPaintDevice> NewSvgPicture(QIODevice& output, const SvgPicture& picture, QString* error)
{
    return NewPicture(QString(), &output, picture, error);
}

}  // namespace orvane::plugins

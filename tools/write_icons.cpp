// write_icons FOLDER: writes the program's icon into FOLDER/hicolor/<n>x<n>/apps/
// as PNG files, for the build to install where desktops look for icons.

#include "app/Pictures.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: write_icons FOLDER\n", stderr);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    for (const int side : orvane::pictures::kIconSides) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme, QString::number(side));
        const QString file = folder + QStringLiteral("/orvane.png");
        if (!QDir().mkpath(folder) || !orvane::pictures::Logo(side).save(file, "PNG")) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}

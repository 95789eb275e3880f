#pragma once
// The application's style with the menu bar's extension icons and the edit
// fields' clear button drawn rather than read from image files. Qt reads
// them while it builds any menu bar or such a field, with the image format
// guessed from the contents, which loads every image format plugin the
// system has (with the SVG one, QtSvg): more to load at every start than
// the whole of the rest of the window's pictures.

#include <QProxyStyle>

namespace orvane {

class DrawnIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A proxy of the application's style of the moment.
    DrawnIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace orvane

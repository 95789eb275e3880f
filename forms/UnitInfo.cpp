#include "forms/UnitInfo.h"

#include "forms/AboutSettings.h"

#include "controls/BitBtn.h"
#include "controls/DesignScale.h"
#include "controls/FontColour.h"
#include "controls/Image.h"
#include "controls/LabelUrl.h"
#include "controls/OuterSize.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

namespace orvane {

namespace {

constexpr int kDesignLeft = 73;
constexpr int kDesignTop = 257;
constexpr int kDesignWidth = 293;
constexpr int kDesignHeight = 285;

const QString kDesignFamilyBlack = QStringLiteral("Arial Black");
constexpr int kTextPixels = 15;
constexpr int kMakerPixels = 53;
constexpr int kPanelBevel = 2;
constexpr int kIconSide = 33;
const QColor kGrey(128, 128, 128);

QLabel* centredLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                     const QFont& font)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TFormInfo::TFormInfo(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormInfo"), parent)
{
    setWindowTitle(QStringLiteral("Info"));
    const DesignScale s = DesignScale::of(*this);
    // The design places and sizes the frame.
    move(kDesignLeft, kDesignTop);
    setOuterSize(*this, {s(kDesignWidth), s(kDesignHeight)});

    Panel1 = centredLabel(this, "Panel1", QStringLiteral("Quennet"), s.rect(8, 8, 257, 65),
                          s.font(kDesignFamilyBlack, kMakerPixels, true, true));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(kPanelBevel);
    setFontColour(*Panel1, kGrey);

    // The main window gives the program its icon before this box exists.
    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(s.rect(16, 80, kIconSide, kIconSide));
    Image1->setPicture(QApplication::windowIcon().pixmap(s(kIconSide)).toImage());

    const QFont bold = s.font(kDesignFamily, kTextPixels, true);
    Label1 = centredLabel(this, "Label1", QStringLiteral("Orvane"), s.rect(64, 88, 161, 17), bold);
    Label2 = centredLabel(this, "Label2", about::authorCredit(), s.rect(24, 120, 225, 17), bold);

    LabelUrl3 = new TLabelUrl(platform, this);
    LabelUrl3->setObjectName(QStringLiteral("LabelUrl3"));
    LabelUrl3->setGeometry(s.rect(72, 152, 131, 18));
    QFont link = bold;
    link.setUnderline(true);
    LabelUrl3->setFont(link);
    LabelUrl3->setAlignment(Qt::AlignCenter);
    LabelUrl3->setUrl(about::makerPage());
    // A build that names no page shows no link rather than a placeholder.
    if (about::makerPage().isEmpty())
        LabelUrl3->hide();

    BitBtn1 = new TBitBtn(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(s.rect(104, 192, 75, 25));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormInfo::BitBtn1Click);
    // Return and Enter press OK, as in a dialog, wherever the focus is.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, BitBtn1, &QPushButton::click);
}

void TFormInfo::showEvent(QShowEvent* event)
{
    if (!dressed_) {
        dressed_ = true;
        dress();
    }
    SecondaryWindow::showEvent(event);
}

// What needs the box's fonts measured or pictures loaded, done when it is
// first shown: most runs never show it, and both cost as much at start as
// a whole window's worth of controls.
void TFormInfo::dress()
{
    // The address is a setting of the build and may be wider than the
    // design: the label then grows about its centre, within the window.
    const int wanted = std::min(LabelUrl3->sizeHint().width(), width());
    if (wanted > LabelUrl3->width()) {
        QRect grown = LabelUrl3->geometry();
        const int centre = grown.center().x();
        grown.setWidth(wanted);
        grown.moveLeft(std::clamp(centre - wanted / 2, 0, width() - wanted));
        LabelUrl3->setGeometry(grown);
    }
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

void TFormInfo::BitBtn1Click()
{
    // Closing by the frame's close box hides the window the same way.
    hide();
}

}  // namespace orvane

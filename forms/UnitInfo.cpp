#include "forms/UnitInfo.h"

#include "controls/DesignScale.h"

#include <QLabel>

namespace orvane {

namespace {
constexpr int kDesignLeft = 73;
constexpr int kDesignTop = 257;
constexpr int kDesignWidth = 293;
constexpr int kDesignHeight = 285;
}  // namespace

TFormInfo::TFormInfo(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormInfo"), parent)
{
    setWindowTitle(QStringLiteral("Info"));
    const DesignScale scale = DesignScale::of(*this);
    setGeometry(kDesignLeft, kDesignTop, scale(kDesignWidth), scale(kDesignHeight));

    Label1 = new QLabel(QStringLiteral("Orvane"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(scale.rect(64, 88, 161, 17));
    Label1->setFont(scale.font(QStringLiteral("Arial"), 15, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace orvane

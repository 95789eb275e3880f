#include "forms/UnitConv.h"

#include "controls/DesignScale.h"
#include "controls/OuterSize.h"
#include "controls/TitleWidth.h"
#include "geo/DegreeText.h"
#include "geo/DegreesMinutesSeconds.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace orvane {

namespace {

constexpr int kDesignWidth = 308;
constexpr int kDesignHeight = 103;

constexpr int kWindowFontPixels = 11;
constexpr int kEqualsFontPixels = 24;

// Each part must stay below its limit; the field's length leaves room for
// the largest accepted value.
constexpr int kDegreeLimit = 180;
constexpr int kMinuteLimit = 60;
constexpr int kSecondLimit = 60;
constexpr int kMillisecondLimit = 1000;
constexpr int kDegreeLength = 3;
constexpr int kMinuteLength = 2;
constexpr int kSecondLength = 2;
constexpr int kMillisecondLength = 3;

// "180.000000" fills the result field exactly.
constexpr int kResultDecimals = 6;
constexpr int kResultLength = 10;

QLabel* designLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

void TFormConv::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange) {
        const DesignScale s = DesignScale::of(*this);
        setOuterSize(*this, {std::max(s(kDesignWidth), TitleBarWidth(*this)), s(kDesignHeight)});
    }
    SecondaryWindow::changeEvent(event);
}

TFormConv::TFormConv(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormConv"), parent)
{
    // System menu and minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The title sets the outer size (changeEvent).
    setWindowTitle(QStringLiteral("Convertir deg/min/sec => décimaux"));
    const DesignScale s = DesignScale::of(*this);
    setFont(s.font(kDesignFamily, kWindowFontPixels));

    LabelDegMinSec = designLabel(this, "LabelDegMinSec", QStringLiteral("Degres   Min     Sec    msec"),
                                 s.rect(8, 8, 145, 14));
    EditDeg = buildInput(kDeg, "EditDeg", kDegreeLength, QStringLiteral("000"), kDegreeLimit);
    EditDeg->setGeometry(s.rect(8, 24, 33, 21));
    EditMin = buildInput(kMin, "EditMin", kMinuteLength, QStringLiteral("00"), kMinuteLimit);
    EditMin->setGeometry(s.rect(48, 24, 25, 21));
    EditSec = buildInput(kSec, "EditSec", kSecondLength, QStringLiteral("00"), kSecondLimit);
    EditSec->setGeometry(s.rect(80, 24, 25, 21));
    EditMil = buildInput(kMil, "EditMil", kMillisecondLength, QStringLiteral("000"), kMillisecondLimit);
    EditMil->setGeometry(s.rect(112, 24, 33, 21));

    Label2 = designLabel(this, "Label2", QStringLiteral("="), s.rect(152, 16, 25, 33));
    Label2->setFont(s.font(kDesignFamily, kEqualsFontPixels, true));
    Label2->setAlignment(Qt::AlignCenter);

    Label1 = designLabel(this, "Label1", QStringLiteral("Deg. décimaux"), s.rect(184, 8, 113, 14));
    EditDec = new QLineEdit(QStringLiteral("0"), this);
    EditDec->setObjectName(QStringLiteral("EditDec"));
    EditDec->setGeometry(s.rect(184, 24, 113, 21));
    EditDec->setMaxLength(kResultLength);
    EditDec->setReadOnly(true);

    setTabOrder(EditDeg, EditMin);
    setTabOrder(EditMin, EditSec);
    setTabOrder(EditSec, EditMil);
    setTabOrder(EditMil, EditDec);

    // Attached after the initial texts, which need no result.
    connect(EditDeg, &QLineEdit::textChanged, this, &TFormConv::EditDegChange);
    connect(EditMin, &QLineEdit::textChanged, this, &TFormConv::EditMinChange);
    connect(EditSec, &QLineEdit::textChanged, this, &TFormConv::EditSecChange);
    connect(EditMil, &QLineEdit::textChanged, this, &TFormConv::EditMilChange);
}

QLineEdit* TFormConv::buildInput(InputIndex index, const char* name, int maxLength, const QString& text,
                                 int limit)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    inputs_[index] = {edit, limit, text};
    return edit;
}

void TFormConv::EditDegChange()
{
    inputChanged(inputs_[kDeg]);
}

void TFormConv::EditMinChange()
{
    inputChanged(inputs_[kMin]);
}

void TFormConv::EditSecChange()
{
    inputChanged(inputs_[kSec]);
}

void TFormConv::EditMilChange()
{
    inputChanged(inputs_[kMil]);
}

void TFormConv::inputChanged(Input& input)
{
    const std::optional<int> value = geo::ReadDmsPart(input.edit->text().toStdU16String());
    if (!value || *value >= input.limit) {
        refuse(input);
        return;
    }
    input.lastAccepted = input.edit->text();

    std::array<int, kInputCount> parts{};
    for (int n = 0; n < kInputCount; ++n) {
        const std::optional<int> part = geo::ReadDmsPart(inputs_[n].edit->text().toStdU16String());
        if (!part) {
            refuse(input);
            return;
        }
        parts[n] = *part;
    }
    const long double degrees = geo::DmsToDegrees(parts[kDeg], parts[kMin], parts[kSec], parts[kMil]);
    EditDec->setText(QString::fromStdU16String(
        geo::FormatFixed(degrees, kResultDecimals, platform().decimalSeparator().unicode())));
}

void TFormConv::refuse(Input& input)
{
    QLineEdit& edit = *input.edit;
    const int grownBy = static_cast<int>(edit.text().size() - input.lastAccepted.size());
    const int caret = std::clamp(edit.cursorPosition() - std::max(grownBy, 0), 0,
                                 static_cast<int>(input.lastAccepted.size()));
    {
        // The accepted text gives the result already shown: nothing to redo.
        const QSignalBlocker quiet(&edit);
        edit.setText(input.lastAccepted);
    }
    edit.setCursorPosition(caret);
}

}  // namespace orvane

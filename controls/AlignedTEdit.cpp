#include "controls/AlignedTEdit.h"

#include "controls/ControlStyle.h"

namespace orvane::AlignedTEdit {

namespace {

Qt::Alignment horizontal(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // Edits are repainted at every keystroke: their frame is drawn once.
    setStyle(ControlStyle::instance());
    setAlignment(horizontal(alignment_) | Qt::AlignVCenter);
}

void TEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    setAlignment(horizontal(alignment_) | Qt::AlignVCenter);
}

}  // namespace orvane::AlignedTEdit

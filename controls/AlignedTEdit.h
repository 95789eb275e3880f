#pragma once
// The edit of the main window: a line edit whose horizontal text alignment is
// a property of its own, left-justified unless told otherwise.

#include <QLineEdit>

namespace orvane::AlignedTEdit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    // Qt changes the alignment of a live edit in place, so the text, the
    // caret and the selection survive; setting the current value is a no-op.
    void SetAlignment(TAlignment alignment);

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

}  // namespace orvane::AlignedTEdit

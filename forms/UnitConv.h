#pragma once
// The degree-minute-second to decimal-degree converter window. Its result is
// only shown: the operator copies it into a latitude or longitude field.

#include "forms/SecondaryWindow.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;

namespace orvane {

class TFormConv : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormConv(Platform& platform, QWidget* parent = nullptr);

    QLabel* LabelDegMinSec = nullptr;   // above the four inputs
    QLineEdit* EditDeg = nullptr;
    QLineEdit* EditMin = nullptr;
    QLineEdit* EditSec = nullptr;
    QLineEdit* EditMil = nullptr;
    QLabel* Label2 = nullptr;           // the "=" between inputs and result
    QLabel* Label1 = nullptr;           // above the result
    QLineEdit* EditDec = nullptr;       // the result, read-only

    // React to every change of their field, typed or written by the program.
    void EditDegChange();
    void EditMinChange();
    void EditSecChange();
    void EditMilChange();

protected:
    // A new title (the language switch writes it) widens the window when
    // the title would be cut.
    void changeEvent(QEvent* event) override;

private:
    // An input field and what it accepts: whole numbers below its limit.
    struct Input {
        QLineEdit* edit = nullptr;
        int limit = 0;
        QString lastAccepted;   // the text put back when a change is refused
    };
    enum InputIndex { kDeg, kMin, kSec, kMil, kInputCount };

    QLineEdit* buildInput(InputIndex index, const char* name, int maxLength, const QString& text, int limit);
    void inputChanged(Input& input);
    // Puts the field's last accepted text back, the caret where it stood
    // before the refused change.
    void refuse(Input& input);

    std::array<Input, kInputCount> inputs_{};
};

}  // namespace orvane

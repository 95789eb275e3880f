#pragma once
// The About box: the program's name and version, its author and the maker's
// web page. Modeless; OK and the close box only hide it.

#include "forms/SecondaryWindow.h"

class QLabel;

namespace orvane {

class TBitBtn;
class TImage;
class TLabelUrl;

class TFormInfo : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormInfo(Platform& platform, QWidget* parent = nullptr);

    QLabel* Panel1 = nullptr;     // the maker's name, raised
    TImage* Image1 = nullptr;     // the program's icon
    QLabel* Label1 = nullptr;     // the program's name and version
    QLabel* Label2 = nullptr;     // the author credit
    TLabelUrl* LabelUrl3 = nullptr;
    TBitBtn* BitBtn1 = nullptr;   // OK

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dress();
    bool dressed_ = false;
};

}  // namespace orvane

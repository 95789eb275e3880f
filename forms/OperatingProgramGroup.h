#pragma once
// The operating program's group of the Links window: the link on or off, the
// address it listens on, whether the program is heard, the last DX it sent,
// and the country file for calls without a grid. Self-contained: it talks
// only to the link's settings and state. Its window creates it on the
// program that main.cpp owns (OperatingProgramHookup::program()) and hands
// it every language the main window applies (TForm1::languageApplied).

#include <QGroupBox>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class Platform;

namespace links {
class OperatingProgram;
}

class OperatingProgramGroup : public QGroupBox {
    Q_OBJECT
public:
    OperatingProgramGroup(links::OperatingProgram& program, Platform& platform, QWidget* parent = nullptr);

    // "E" or "F", as the main window's language switch gives it.
    void applyLanguage(const QString& languageCode);

    QCheckBox* CheckBoxFollow = nullptr;
    QLabel* LabelAddress = nullptr;
    QLineEdit* EditAddress = nullptr;
    QLabel* LabelLinkState = nullptr;
    QLabel* LabelLastDx = nullptr;
    QLabel* LabelCountryFile = nullptr;
    QLineEdit* EditCountryFile = nullptr;
    QPushButton* ButtonBrowse = nullptr;

private:
    void showSettings();
    void showState();
    void browse();

    links::OperatingProgram& program_;
    Platform& platform_;
    QString languageCode_ = QStringLiteral("E");
};

}  // namespace orvane

#pragma once
// The Links window: the rotator's model, port and speed, its link, where the
// antenna points and what it was sent, and the operator's commands. Other
// links of the program add their groups below the rotator's.

#include "forms/SecondaryWindow.h"
#include "links/RotatorModels.h"
#include "links/RotatorStatus.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace orvane {

class RotatorRangeBar;

class LinksWindow : public SecondaryWindow {
    Q_OBJECT
public:
    explicit LinksWindow(Platform& platform, QWidget* parent = nullptr);

    QGroupBox* GroupRotator = nullptr;
    QLabel* LabelModel = nullptr;
    QLineEdit* EditModelSearch = nullptr;   // narrows the list as it is typed
    QListWidget* ListModels = nullptr;      // maker, name and number; the number as user data
    QLabel* LabelPort = nullptr;
    QLineEdit* EditPort = nullptr;
    QLabel* LabelSpeed = nullptr;
    QComboBox* ComboSpeed = nullptr;        // blank: the model's own (network models)
    QPushButton* ButtonConnect = nullptr;
    QPushButton* ButtonDisconnect = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LabelHeading = nullptr;
    QLabel* LabelTarget = nullptr;
    QCheckBox* CheckFollow = nullptr;
    QPushButton* ButtonTurn = nullptr;
    QPushButton* ButtonStop = nullptr;
    QPushButton* ButtonPark = nullptr;
    QPushButton* ButtonCounterClockwise = nullptr;   // turns while held down
    QPushButton* ButtonClockwise = nullptr;
    RotatorRangeBar* RangeBar = nullptr;   // the rotator's own position against its end stops
    QLabel* LabelOwnPosition = nullptr;    // "393° of 0°–450°, in the overlap"
    QLabel* LabelSettle = nullptr;
    QDoubleSpinBox* SpinSettle = nullptr;   // seconds
    QLabel* LabelDeadBand = nullptr;
    QDoubleSpinBox* SpinDeadBand = nullptr; // degrees
    QLabel* LabelLimits = nullptr;
    // The operator's azimuth limits, whole degrees in the rotator's count;
    // at their lowest value they say "from Hamlib".
    QSpinBox* SpinMinAzimuth = nullptr;
    QSpinBox* SpinMaxAzimuth = nullptr;
    static constexpr int kLimitFromHamlib = -361;

    // Appends a group below the last one.
    void addGroup(QWidget* group);

    // The model picked, the port and the speed as the operator set them.
    RotatorSettings settings() const;
    void setSettings(const RotatorSettings& settings);
    // The model picked in the list; 0 when none.
    int selectedModel() const;
    void selectModel(int number);

    void showStatus(const RotatorStatus& status);
    void showHeading(std::optional<double> heading);
    void showTarget(std::optional<double> heading);
    // The rotator's azimuth in its own count; nothing while unknown.
    void showOwnPosition(std::optional<double> ownAzimuth);
    // Connect, or Disconnect, as the link is wanted or not.
    void showLinkWanted(bool wanted);
    // The commands, only while the rotator is connected: they would do
    // nothing otherwise.
    void showConnected(bool connected);

    void applyLanguage(const QString& languageCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The model list, read from Hamlib the first time it is needed (the
    // window shown, a stored model chosen), so that Hamlib is loaded then.
    void fillModels();
    void filterModels();
    void modelPicked();
    void showHeadingLabels();
    void showOwnPositionLabel();
    // A window shown in one language grows to its size for the texts of
    // the other, as it takes that size when first shown in it: by itself it
    // would only grow to its new minimum, squeezing its fields below their
    // texts ("alhost:4533" in the port field).
    void fitToTexts();

    QVBoxLayout* groups_ = nullptr;
    QList<RotatorModel> models_;
    bool modelsFilled_ = false;
    QString languageCode_ = QStringLiteral("E");
    RotatorStatus status_;
    std::optional<double> heading_;
    std::optional<double> target_;
    std::optional<double> ownAzimuth_;
};

}  // namespace orvane

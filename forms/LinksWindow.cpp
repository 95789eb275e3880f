/*
 * Builds the Rotator group of the Links window and converts between its widgets and
 * RotatorSettings. The model list is filled once, on the first show or on selectModel(). Typing in
 * the search field hides rows and moves the current pick, and each pick adjusts the port field.
 * The show* methods take the link's state from outside and keep it in members, so applyLanguage()
 * can draw it again in the new language. Other groups join through addGroup(). fitToTexts() runs
 * after a language switch to grow the window.
 */
#include "forms/LinksWindow.h"

#include "forms/LinksTexts.h"
#include "forms/RotatorRangeBar.h"
#include "plugins/RotatorBackend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace orvane {

namespace {

// Serial speeds offered; a blank first entry leaves the model's own.
constexpr int kSerialSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// The model list is at least this many rows high.
constexpr int kModelListRows = 8;
constexpr double kMaxSettleSeconds = 10.0;
constexpr double kSettleStep = 0.1;
constexpr int kSettleDecimals = 3;
constexpr double kMaxDeadBandDegrees = 45.0;
constexpr double kDeadBandStep = 0.5;
constexpr int kDeadBandDecimals = 1;
// Azimuth limits the operator may set, in the rotator's own count.
constexpr int kLowestLimit = -360;
constexpr int kHighestLimit = 720;
// Room for the search field's hint beside its text margins and clear button.
constexpr int kHintMarginPx = 40;
// A serial model's usual first device.
const QString kDefaultSerialPort = QStringLiteral("/dev/ttyUSB0");

// Returns the widget so that construction, naming and assignment fit in one statement.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Unlike the text helpers, this always shows one decimal: 90 becomes "90.0°".
QString degrees(double heading)
{
    return QString::number(heading, 'f', 1) + u'°';
}

}  // namespace

LinksWindow::LinksWindow(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("LinksWindow"), parent)
{
    auto* outer = new QVBoxLayout(this);
    // addGroup() inserts into this layout later, so it is kept.
    groups_ = outer;
    GroupRotator = named(new QGroupBox(this), "GroupRotator");
    outer->addWidget(GroupRotator);

    auto* grid = new QGridLayout(GroupRotator);
    int row = 0;
    LabelModel = named(new QLabel(GroupRotator), "LabelModel");
    EditModelSearch = named(new QLineEdit(GroupRotator), "EditModelSearch");
    EditModelSearch->setClearButtonEnabled(true);
    LabelModel->setBuddy(EditModelSearch);
    grid->addWidget(LabelModel, row, 0);
    grid->addWidget(EditModelSearch, row++, 1, 1, 3);
    ListModels = named(new QListWidget(GroupRotator), "ListModels");
    grid->addWidget(ListModels, row++, 1, 1, 3);

    LabelPort = named(new QLabel(GroupRotator), "LabelPort");
    EditPort = named(new QLineEdit(GroupRotator), "EditPort");
    LabelPort->setBuddy(EditPort);
    LabelSpeed = named(new QLabel(GroupRotator), "LabelSpeed");
    ComboSpeed = named(new QComboBox(GroupRotator), "ComboSpeed");
    // Data 0 stands for the blank entry, which keeps the model's own speed; settings() passes it
    // on as is.
    ComboSpeed->addItem(QString(), 0);
    for (const int speed : kSerialSpeeds)
        ComboSpeed->addItem(QString::number(speed), speed);
    LabelSpeed->setBuddy(ComboSpeed);
    grid->addWidget(LabelPort, row, 0);
    grid->addWidget(EditPort, row, 1);
    grid->addWidget(LabelSpeed, row, 2);
    grid->addWidget(ComboSpeed, row++, 3);

    auto* buttons = new QHBoxLayout;
    ButtonConnect = named(new QPushButton(GroupRotator), "ButtonConnect");
    ButtonDisconnect = named(new QPushButton(GroupRotator), "ButtonDisconnect");
    buttons->addWidget(ButtonConnect);
    buttons->addWidget(ButtonDisconnect);
    buttons->addStretch();
    grid->addLayout(buttons, row++, 0, 1, 4);

    LabelStatus = named(new QLabel(GroupRotator), "LabelStatus");
    LabelStatus->setWordWrap(true);
    // It quotes the port and Hamlib's words: shown as written, never as markup.
    LabelStatus->setTextFormat(Qt::PlainText);
    grid->addWidget(LabelStatus, row++, 0, 1, 4);
    LabelHeading = named(new QLabel(GroupRotator), "LabelHeading");
    LabelTarget = named(new QLabel(GroupRotator), "LabelTarget");
    grid->addWidget(LabelHeading, row, 0, 1, 2);
    grid->addWidget(LabelTarget, row++, 2, 1, 2);

    auto* commands = new QHBoxLayout;
    CheckFollow = named(new QCheckBox(GroupRotator), "CheckFollow");
    ButtonTurn = named(new QPushButton(GroupRotator), "ButtonTurn");
    ButtonStop = named(new QPushButton(GroupRotator), "ButtonStop");
    ButtonPark = named(new QPushButton(GroupRotator), "ButtonPark");
    commands->addWidget(CheckFollow);
    commands->addStretch();
    commands->addWidget(ButtonTurn);
    commands->addWidget(ButtonStop);
    commands->addWidget(ButtonPark);
    grid->addLayout(commands, row++, 0, 1, 4);

    auto* byHand = new QHBoxLayout;
    ButtonCounterClockwise = named(new QPushButton(GroupRotator), "ButtonCounterClockwise");
    ButtonClockwise = named(new QPushButton(GroupRotator), "ButtonClockwise");
    RangeBar = new RotatorRangeBar(GroupRotator);
    byHand->addWidget(ButtonCounterClockwise);
    byHand->addWidget(RangeBar, 1);
    byHand->addWidget(ButtonClockwise);
    grid->addLayout(byHand, row++, 0, 1, 4);
    LabelOwnPosition = named(new QLabel(GroupRotator), "LabelOwnPosition");
    LabelOwnPosition->setAlignment(Qt::AlignHCenter);
    grid->addWidget(LabelOwnPosition, row++, 0, 1, 4);

    LabelSettle = named(new QLabel(GroupRotator), "LabelSettle");
    SpinSettle = named(new QDoubleSpinBox(GroupRotator), "SpinSettle");
    SpinSettle->setRange(0.0, kMaxSettleSeconds);
    SpinSettle->setSingleStep(kSettleStep);
    SpinSettle->setDecimals(kSettleDecimals);
    LabelSettle->setBuddy(SpinSettle);
    LabelDeadBand = named(new QLabel(GroupRotator), "LabelDeadBand");
    SpinDeadBand = named(new QDoubleSpinBox(GroupRotator), "SpinDeadBand");
    SpinDeadBand->setRange(0.0, kMaxDeadBandDegrees);
    SpinDeadBand->setSingleStep(kDeadBandStep);
    SpinDeadBand->setDecimals(kDeadBandDecimals);
    LabelDeadBand->setBuddy(SpinDeadBand);
    grid->addWidget(LabelSettle, row, 0);
    grid->addWidget(SpinSettle, row, 1);
    grid->addWidget(LabelDeadBand, row, 2);
    grid->addWidget(SpinDeadBand, row++, 3);

    LabelLimits = named(new QLabel(GroupRotator), "LabelLimits");
    SpinMinAzimuth = named(new QSpinBox(GroupRotator), "SpinMinAzimuth");
    SpinMaxAzimuth = named(new QSpinBox(GroupRotator), "SpinMaxAzimuth");
    for (QSpinBox* limit : {SpinMinAzimuth, SpinMaxAzimuth}) {
        // At the minimum, the spin box shows the special "from Hamlib" text. settings() reads
        // every value below kLowestLimit as no limit.
        limit->setRange(kLimitFromHamlib, kHighestLimit);
        limit->setValue(kLimitFromHamlib);
    }
    LabelLimits->setBuddy(SpinMinAzimuth);
    grid->addWidget(LabelLimits, row, 0);
    grid->addWidget(SpinMinAzimuth, row, 1);
    grid->addWidget(SpinMaxAzimuth, row++, 3);
    // This stretch must stay the layout's last item; addGroup() inserts before it.
    outer->addStretch();

    connect(EditModelSearch, &QLineEdit::textChanged, this, &LinksWindow::filterModels);
    connect(ListModels, &QListWidget::currentItemChanged, this, &LinksWindow::modelPicked);

    // The initial state has only Connect enabled and every rotator command disabled until the link
    // reports otherwise.
    showLinkWanted(false);
    showConnected(false);
    applyLanguage(languageCode_);
}

// Runs only once. Each row reads "maker name (number)" and keeps the model number under
// Qt::UserRole, which selectedModel() and selectModel() look up.
void LinksWindow::fillModels()
{
    if (modelsFilled_)
        return;
    modelsFilled_ = true;
    models_ = KnownRotatorModels();
    for (const RotatorModel& model : models_) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 %2 (%3)").arg(model.maker, model.name).arg(model.number), ListModels);
        item->setData(Qt::UserRole, model.number);
    }
    // Uses the first row's height times kModelListRows.
    ListModels->setMinimumHeight(ListModels->sizeHintForRow(0) * kModelListRows);
}

void LinksWindow::showEvent(QShowEvent* event)
{
    // The list is filled before the window first appears.
    fillModels();
    SecondaryWindow::showEvent(event);
}

void LinksWindow::addGroup(QWidget* group)
{
    group->setParent(this);
    // Before the stretch that keeps the groups together at the top.
    groups_->insertWidget(groups_->count() - 1, group);
}

void LinksWindow::filterModels()
{
    // Every word typed must appear in the row, in any order and case.
    const QStringList words = EditModelSearch->text().split(u' ', Qt::SkipEmptyParts);
    QListWidgetItem* firstShown = nullptr;
    for (int i = 0; i < ListModels->count(); ++i) {
        QListWidgetItem* item = ListModels->item(i);
        const bool shown = std::all_of(words.begin(), words.end(), [item](const QString& word) {
            return item->text().contains(word, Qt::CaseInsensitive);
        });
        item->setHidden(!shown);
        if (shown && firstShown == nullptr)
            firstShown = item;
    }
    // The pick follows the search, so that Enter or Connect takes the best fit.
    QListWidgetItem* current = ListModels->currentItem();
    // A current row that is still shown is kept. If no row matches, the current row stays as it
    // is, even though it is hidden.
    if ((current == nullptr || current->isHidden()) && firstShown != nullptr)
        ListModels->setCurrentItem(firstShown);
}

// After a pick, changes the port field only when it does not fit the model's kind. A network model
// replaces a serial-looking port with the default rotctld address and resets the speed to blank. A
// serial model replaces a network-looking or empty port with kDefaultSerialPort and leaves the
// speed alone.
void LinksWindow::modelPicked()
{
    const int number = selectedModel();
    const auto model = std::find_if(models_.begin(), models_.end(),
                                    [number](const RotatorModel& m) { return m.number == number; });
    if (model == models_.end())
        return;
    // A port of the other kind is replaced by the usual one of this kind.
    const bool looksNetwork = EditPort->text().contains(u':') && !EditPort->text().startsWith(u'/');
    if (model->network && !looksNetwork) {
        EditPort->setText(QString::fromUtf16(kDefaultRotctldAddress));
        ComboSpeed->setCurrentIndex(0);
    } else if (!model->network && (looksNetwork || EditPort->text().isEmpty())) {
        EditPort->setText(kDefaultSerialPort);
    }
}

int LinksWindow::selectedModel() const
{
    const QListWidgetItem* item = ListModels->currentItem();
    // 0 means no model is picked, and modelPicked() finds no match for it.
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

void LinksWindow::selectModel(int number)
{
    // The list must be filled before it can be searched. An unknown number leaves the pick
    // unchanged.
    fillModels();
    for (int i = 0; i < ListModels->count(); ++i) {
        if (ListModels->item(i)->data(Qt::UserRole).toInt() == number) {
            ListModels->setCurrentRow(i);
            ListModels->scrollToItem(ListModels->item(i));
            return;
        }
    }
}

RotatorSettings LinksWindow::settings() const
{
    // Values below kLowestLimit become nullopt, which means "use Hamlib's limit".
    const auto limit = [](const QSpinBox* box) -> std::optional<double> {
        if (box->value() < kLowestLimit)
            return std::nullopt;
        return box->value();
    };
    return {selectedModel(), EditPort->text().trimmed(), ComboSpeed->currentData().toInt(), limit(SpinMinAzimuth),
            limit(SpinMaxAzimuth)};
}

void LinksWindow::setSettings(const RotatorSettings& settings)
{
    // Picking the model can make modelPicked() rewrite the port, so the stored port is set
    // afterwards to win.
    selectModel(settings.model);
    EditPort->setText(settings.port);
    const int speed = ComboSpeed->findData(settings.speed);
    if (speed >= 0) {
        ComboSpeed->setCurrentIndex(speed);
    } else {
        // A speed the list does not offer is kept as it was stored.
        ComboSpeed->addItem(QString::number(settings.speed), settings.speed);
        ComboSpeed->setCurrentIndex(ComboSpeed->count() - 1);
    }
    // Stored limits are rounded to whole degrees, so 449.6 becomes 450. A missing limit goes back
    // to the "from Hamlib" value.
    SpinMinAzimuth->setValue(settings.minAzimuth ? static_cast<int>(std::lround(*settings.minAzimuth)) : kLimitFromHamlib);
    SpinMaxAzimuth->setValue(settings.maxAzimuth ? static_cast<int>(std::lround(*settings.maxAzimuth)) : kLimitFromHamlib);
}

void LinksWindow::showStatus(const RotatorStatus& status)
{
    // Kept so applyLanguage() can write it again in the new language.
    status_ = status;
    LabelStatus->setText(texts::rotatorStatusText(status_, languageCode_));
    // Only a known range or a disconnect changes the bar. In other states, it keeps the last range
    // it had.
    if (status_.rangeKnown)
        RangeBar->setRange(std::pair(status_.minAzimuth, status_.maxAzimuth));
    else if (status_.state == RotatorStatus::State::Disconnected)
        RangeBar->setRange(std::nullopt);
    showOwnPositionLabel();
}

void LinksWindow::showOwnPosition(std::optional<double> ownAzimuth)
{
    ownAzimuth_ = ownAzimuth;
    RangeBar->setPosition(ownAzimuth);
    showOwnPositionLabel();
}

void LinksWindow::showOwnPositionLabel()
{
    const auto range = RangeBar->range();
    // The label stays empty until both the own azimuth and the bar's range are known.
    LabelOwnPosition->setText(ownAzimuth_ && range
                                  ? texts::rotatorRangeText(*ownAzimuth_, range->first, range->second, languageCode_)
                                  : QString());
}

void LinksWindow::showHeading(std::optional<double> heading)
{
    heading_ = heading;
    showHeadingLabels();
}

void LinksWindow::showTarget(std::optional<double> heading)
{
    target_ = heading;
    showHeadingLabels();
}

void LinksWindow::showHeadingLabels()
{
    // A missing heading or target shows the kNone text after its label.
    const QString none = texts::kNone.in(languageCode_);
    LabelHeading->setText(texts::kAntenna.in(languageCode_) + (heading_ ? degrees(*heading_) : none));
    LabelTarget->setText(texts::kTarget.in(languageCode_) + (target_ ? degrees(*target_) : none));
}

void LinksWindow::showLinkWanted(bool wanted)
{
    ButtonConnect->setEnabled(!wanted);
    ButtonDisconnect->setEnabled(wanted);
}

void LinksWindow::showConnected(bool connected)
{
    for (QPushButton* command : {ButtonTurn, ButtonStop, ButtonPark, ButtonCounterClockwise, ButtonClockwise})
        command->setEnabled(connected);
}

// Sets every label in the new language and redraws the cached status and headings from the stored
// state.
void LinksWindow::applyLanguage(const QString& languageCode)
{
    languageCode_ = languageCode;
    setWindowTitle(texts::kLinksCaption.in(languageCode));
    GroupRotator->setTitle(texts::kRotatorGroup.in(languageCode));
    LabelModel->setText(texts::kModelSearch.in(languageCode));
    EditModelSearch->setPlaceholderText(texts::kModelSearchHint.in(languageCode));
    // The hint shows whole in either language.
    EditModelSearch->setMinimumWidth(EditModelSearch->fontMetrics().horizontalAdvance(EditModelSearch->placeholderText())
                                     + kHintMarginPx);
    LabelPort->setText(texts::kPort.in(languageCode));
    LabelSpeed->setText(texts::kSpeed.in(languageCode));
    ButtonConnect->setText(texts::kConnect.in(languageCode));
    ButtonDisconnect->setText(texts::kDisconnect.in(languageCode));
    CheckFollow->setText(texts::kFollow.in(languageCode));
    ButtonTurn->setText(texts::kTurn.in(languageCode));
    ButtonStop->setText(texts::kStop.in(languageCode));
    ButtonPark->setText(texts::kPark.in(languageCode));
    ButtonCounterClockwise->setText(texts::kCounterClockwise.in(languageCode));
    ButtonClockwise->setText(texts::kClockwise.in(languageCode));
    ButtonCounterClockwise->setToolTip(texts::kTurnHint.in(languageCode));
    ButtonClockwise->setToolTip(texts::kTurnHint.in(languageCode));
    LabelLimits->setText(texts::kLimits.in(languageCode));
    SpinMinAzimuth->setSpecialValueText(texts::kLimitFromHamlib.in(languageCode));
    SpinMaxAzimuth->setSpecialValueText(texts::kLimitFromHamlib.in(languageCode));
    LabelSettle->setText(texts::kSettle.in(languageCode));
    LabelDeadBand->setText(texts::kDeadBand.in(languageCode));
    showStatus(status_);
    showHeadingLabels();
    // Once every group has its new texts (they follow the same switch).
    QMetaObject::invokeMethod(this, &LinksWindow::fitToTexts, Qt::QueuedConnection);
}

// Does nothing while the window is hidden. Otherwise it grows the window to the new size hint but
// never shrinks it, because expandedTo keeps the larger of each dimension.
void LinksWindow::fitToTexts()
{
    if (!isVisible())
        return;
    // The groups' size hints are kept until their layouts next run; asked
    // now, they must be those of the new texts.
    for (QWidget* group : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        group->updateGeometry();
    resize(size().expandedTo(sizeHint()));
}

}  // namespace orvane

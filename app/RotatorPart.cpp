#include "app/RotatorPart.h"

#include "app/Unit1.h"
#include "controls/AntennaNeedle.h"
#include "controls/Image.h"
#include "controls/PlainToolTip.h"
#include "forms/LinksTexts.h"
#include "forms/LinksWindow.h"
#include "geo/DegreeText.h"
#include "links/RotatorFollower.h"
#include "links/RotatorLink.h"
#include "lists/GeoText.h"
#include "plugins/RotatorBackend.h"
#include "platform/DdeComponents.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

namespace orvane {

namespace {

constexpr int kSettleDecimals = 3;
constexpr int kDeadBandDecimals = 1;
constexpr double kMillisecondsPerSecond = 1000.0;
// The mark by the compass, in design pixels (scaled with the dial).
constexpr int kMarkPixels = 14;
const QString kMarkStyle = QStringLiteral(
    "QToolButton { color: white; background: #c00000; border: none; border-radius: 7px; font-weight: bold; }");

}  // namespace

RotatorPart::RotatorPart(TForm1& form, Platform& platform)
    : QObject(&form),
      form_(form),
      platform_(platform),
      link_(new RotatorLink(this)),
      follower_(new RotatorFollower(this)),
      needle_(new TAntennaNeedle(*form.Image1)),
      mark_(new QToolButton(form.Image1))
{
    mark_->setObjectName(QStringLiteral("RotatorMark"));
    mark_->setText(QStringLiteral("!"));
    mark_->setStyleSheet(kMarkStyle);
    mark_->setFocusPolicy(Qt::NoFocus);
    mark_->hide();
    placeMark();
    connect(mark_, &QToolButton::clicked, this, &RotatorPart::MenuLinksClick);

    menuItem_ = new QAction(&form_);
    menuItem_->setObjectName(QStringLiteral("MenuLinks"));
    menuItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    form_.addPartMenuItem(menuItem_);
    connect(menuItem_, &QAction::triggered, this, &RotatorPart::MenuLinksClick);

    // The channel publishes whole degrees, and again as the clock ticks.
    connect(&form_, &TForm1::azimuthPublished, follower_, &RotatorFollower::published);
    connect(follower_, &RotatorFollower::target, link_, &RotatorLink::turnTo);
    connect(link_, &RotatorLink::statusChanged, this, &RotatorPart::showStatus);
    connect(link_, &RotatorLink::targetSent, follower_, &RotatorFollower::accepted);
    connect(link_, &RotatorLink::targetSent, this, [this](double heading) { showTarget(heading); });
    connect(link_, &RotatorLink::positionChanged, this, &RotatorPart::positionChanged);
    connect(link_, &RotatorLink::positionUnknown, this, &RotatorPart::positionUnknown);
    connect(link_, &RotatorLink::connectedChanged, this, &RotatorPart::connectedChanged);
    watchExplicitActs();
    connect(&form_, &TForm1::languageApplied, this, &RotatorPart::applyLanguage);
    applyLanguage(form_.language().LanguageCode());

    // The beam already published before this part existed.
    if (const auto degrees = form_.PublishedDegrees())
        follower_->published(*degrees);
    readSettings();
}

LinksWindow& RotatorPart::linksWindow()
{
    if (!window_)
        buildLinksWindow();
    return *window_;
}

void RotatorPart::addLinksGroup(QWidget* group)
{
    if (window_)
        window_->addGroup(group);
    else
        groups_.append(group);
}

void RotatorPart::buildLinksWindow()
{
    window_ = std::make_unique<LinksWindow>(platform_);
    LinksWindow& w = *window_;
    // Filled before it is wired, so that filling it stores nothing.
    w.setSettings(settings_);
    w.SpinSettle->setValue(follower_->settle().count() / kMillisecondsPerSecond);
    w.SpinDeadBand->setValue(follower_->deadBand());
    w.CheckFollow->setChecked(follower_->following());
    w.applyLanguage(form_.language().LanguageCode());
    w.showStatus(status_);
    w.showLinkWanted(link_->isOpen());
    w.showConnected(link_->isConnected());
    w.showHeading(heading_);
    w.showOwnPosition(ownAzimuth_);
    w.showTarget(target_);
    for (const QPointer<QWidget>& group : std::as_const(groups_)) {
        if (group)
            w.addGroup(group);
    }
    groups_.clear();

    connect(w.ButtonConnect, &QPushButton::clicked, this, &RotatorPart::connectClick);
    connect(w.ButtonDisconnect, &QPushButton::clicked, this, &RotatorPart::disconnectClick);
    connect(w.ButtonTurn, &QPushButton::clicked, follower_, &RotatorFollower::turnToBeam);
    connect(w.ButtonStop, &QPushButton::clicked, this, [this] {
        follower_->holdStill();
        link_->stop();
    });
    connect(w.ButtonPark, &QPushButton::clicked, this, [this] {
        follower_->holdStill();
        link_->park();
    });
    watchTurnButtons();
    connect(w.CheckFollow, &QCheckBox::toggled, this, [this](bool on) {
        follower_->setFollowing(on);
        writeSettings();
    });
    connect(w.SpinSettle, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        follower_->setSettle(FollowGate::Time(std::lround(seconds * kMillisecondsPerSecond)));
        writeSettings();
    });
    connect(w.SpinDeadBand, &QDoubleSpinBox::valueChanged, this, [this](double degrees) {
        follower_->setDeadBand(degrees);
        writeSettings();
    });
    for (QSpinBox* limit : {w.SpinMinAzimuth, w.SpinMaxAzimuth})
        connect(limit, &QSpinBox::valueChanged, this, &RotatorPart::writeSettings);
}

RotatorPart::~RotatorPart()
{
    // The link goes first, and silently: the windows it speaks to may be
    // gone already.
    link_->disconnect();
    delete link_;
    link_ = nullptr;
}

void RotatorPart::watchExplicitActs()
{
    // Both are announced once the beam is published. A list pick or a prefix
    // search is not among them: each key of a search finds another row, and
    // the antenna would start one way and reverse; those wait for the settle
    // time like typing.
    connect(&form_, &TForm1::azimuthConfirmed, follower_, &RotatorFollower::sendAtOnce);
    connect(&form_, &TForm1::dxChosen, follower_, &RotatorFollower::sendAtOnce);
}

void RotatorPart::watchTurnButtons()
{
    // Turning by hand: while a button is held down, then stopped; the beam
    // waiting no longer goes, as after Stop.
    // The turn goes as a small function, not a member pointer: a member
    // pointer kept in a closure that Qt calls is read from the stack under
    // GCC 12's AddressSanitizer, which stops the sanitized tests.
    const auto turnWhileHeld = [this](QPushButton* button, auto turn) {
        connect(button, &QPushButton::pressed, this, [this, turn] {
            follower_->holdStill();
            turn(*link_);
        });
        connect(button, &QPushButton::released, link_, &RotatorLink::stop);
    };
    turnWhileHeld(window_->ButtonClockwise, [](RotatorLink& link) { link.turnClockwise(); });
    turnWhileHeld(window_->ButtonCounterClockwise, [](RotatorLink& link) { link.turnCounterClockwise(); });
}

void RotatorPart::placeMark()
{
    // Over the dial's top left corner, outside the compass's round face.
    const double scale = static_cast<double>(form_.screenScale().ScaleFactorX);
    const int side = static_cast<int>(std::lround(kMarkPixels * scale));
    mark_->setGeometry(0, 0, side, side);
}

void RotatorPart::MenuLinksClick()
{
    linksWindow().showInFront();
}

void RotatorPart::applyLanguage(const QString& languageCode)
{
    menuItem_->setText(texts::kMenuLinks.in(languageCode));
    if (window_)
        window_->applyLanguage(languageCode);
    showStatus(status_);
    showAntennaHint();
}

void RotatorPart::showStatus(const RotatorStatus& status)
{
    status_ = status;
    if (window_)
        window_->showStatus(status);
    const bool trouble = status.isTrouble();
    if (mark_) {
        // The status line as the Links window shows it, plain: the address
        // as written and Hamlib's words are in it.
        mark_->setToolTip(trouble ? PlainToolTip(texts::rotatorTroubleHint(status, form_.language().LanguageCode()))
                                  : QString());
        mark_->setVisible(trouble);
    }
}

void RotatorPart::showAntennaHint()
{
    if (needle_)
        needle_->setToolTip(heading_ ? texts::antennaHint(*heading_, ownAzimuth_, status_, form_.language().LanguageCode())
                                     : QString());
}

void RotatorPart::connectClick()
{
    if (window_)
        settings_ = window_->settings();
    const RotatorSettings& settings = settings_;
    if (settings.model == 0)
        return;
    if (KnownRotatorModelName(settings.model).isEmpty()) {
        RotatorStatus unknown;
        unknown.state = RotatorStatus::State::UnknownModel;
        unknown.error = QString::number(settings.model);
        showStatus(unknown);
        return;
    }
    writeSettings();
    link_->open(settings);
    showLinkWanted(true);
}

void RotatorPart::showLinkWanted(bool wanted)
{
    if (window_)
        window_->showLinkWanted(wanted);
}

void RotatorPart::showTarget(std::optional<double> heading)
{
    target_ = heading;
    if (window_)
        window_->showTarget(heading);
}

void RotatorPart::disconnectClick()
{
    link_->close();
    showLinkWanted(false);
    showTarget(std::nullopt);
}

void RotatorPart::connectedChanged(bool connected)
{
    if (window_)
        window_->showConnected(connected);
    if (connected) {
        // The rotator may have been turned by hand, or restarted, meanwhile.
        follower_->resume();
        return;
    }
    positionUnknown();
}

void RotatorPart::positionUnknown()
{
    heading_.reset();
    ownAzimuth_.reset();
    if (needle_)
        needle_->setHeading(std::nullopt);
    showAntennaHint();
    if (window_) {
        window_->showHeading(std::nullopt);
        window_->showOwnPosition(std::nullopt);
    }
    emit antennaHeadingLost();
}

void RotatorPart::positionChanged(double heading, double ownAzimuth)
{
    if (!link_->isConnected())
        return;
    heading_ = heading;
    ownAzimuth_ = ownAzimuth;
    if (needle_)
        needle_->setHeading(heading);
    showAntennaHint();
    if (window_) {
        window_->showHeading(heading);
        window_->showOwnPosition(ownAzimuth);
    }
    emit antennaHeadingChanged(heading);
}

// Read once at start; with a model the link opens by itself, following the
// beam or only showing where the antenna points.
void RotatorPart::readSettings()
{
    const ExtensionSettings& stored = form_.extensions();
    const QChar separator = platform_.decimalSeparator();
    const auto number = [&](QStringView key) -> std::optional<double> {
        const std::optional<QString> text = stored.value(key);
        if (!text)
            return std::nullopt;
        const auto value = geo::ReadDecimal(geoText(*text), separator.unicode());
        if (!value || *value < 0)
            return std::nullopt;
        return static_cast<double>(*value);
    };
    // A limit is whole degrees and may be negative; empty keeps Hamlib's.
    const auto limit = [&](QStringView key) -> std::optional<double> {
        bool whole = false;
        const int value = stored.value(key).value_or(QString()).toInt(&whole);
        return whole ? std::optional<double>(value) : std::nullopt;
    };
    const std::optional<QString> modelText = stored.value(settingsfile::kRotatorModelKey);
    if (!modelText || modelText->isEmpty())
        return;
    bool whole = false;
    const int model = modelText->toInt(&whole);
    settings_ = RotatorSettings{whole ? model : 0, stored.value(settingsfile::kRotatorPortKey).value_or(QString()),
                                   stored.value(settingsfile::kRotatorSpeedKey).value_or(QString()).toInt(),
                                   limit(settingsfile::kRotatorMinAzimuthKey), limit(settingsfile::kRotatorMaxAzimuthKey)};
    if (const std::optional<double> settle = number(settingsfile::kRotatorSettleKey))
        follower_->setSettle(FollowGate::Time(std::lround(*settle * kMillisecondsPerSecond)));
    if (const std::optional<double> deadBand = number(settingsfile::kRotatorDeadBandKey))
        follower_->setDeadBand(*deadBand);
    follower_->setFollowing(stored.flag(settingsfile::kRotatorFollowKey).value_or(false));
    if (whole && model > 0 && !KnownRotatorModelName(model).isEmpty()) {
        connectClick();
        return;
    }
    // The line stays in the file as it is; the operator is told.
    RotatorStatus unknown;
    unknown.state = RotatorStatus::State::UnknownModel;
    unknown.error = *modelText;
    showStatus(unknown);
}

// Stored only once a model is chosen; without one the file has no rotator.
void RotatorPart::writeSettings()
{
    if (window_)
        settings_ = window_->settings();
    const RotatorSettings& settings = settings_;
    ExtensionSettings& stored = form_.extensions();
    // An unknown model's lines stay as the file had them.
    if (settings.model == 0 || KnownRotatorModelName(settings.model).isEmpty())
        return;
    const char16_t separator = platform_.decimalSeparator().unicode();
    const double settleSeconds = follower_->settle().count() / kMillisecondsPerSecond;
    stored.setValue(settingsfile::kRotatorModelKey, QString::number(settings.model));
    stored.setValue(settingsfile::kRotatorPortKey, settings.port);
    stored.setValue(settingsfile::kRotatorSpeedKey, settings.speed > 0 ? QString::number(settings.speed) : QString());
    stored.setFlag(settingsfile::kRotatorFollowKey, follower_->following());
    stored.setValue(settingsfile::kRotatorSettleKey, windowText(geo::FormatFixed(settleSeconds, kSettleDecimals, separator)));
    stored.setValue(settingsfile::kRotatorDeadBandKey,
                    windowText(geo::FormatFixed(follower_->deadBand(), kDeadBandDecimals, separator)));
    // Written only once set, so that a file without them stays as it was.
    const auto limit = [](std::optional<double> value) {
        return value ? QString::number(std::lround(*value)) : QString();
    };
    if (settings.minAzimuth || stored.value(settingsfile::kRotatorMinAzimuthKey))
        stored.setValue(settingsfile::kRotatorMinAzimuthKey, limit(settings.minAzimuth));
    if (settings.maxAzimuth || stored.value(settingsfile::kRotatorMaxAzimuthKey))
        stored.setValue(settingsfile::kRotatorMaxAzimuthKey, limit(settings.maxAzimuth));
}

}  // namespace orvane

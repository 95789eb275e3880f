#include "app/RotatorPart.h"

#include "app/Unit1.h"
#include "controls/AntennaNeedle.h"
#include "controls/Image.h"
#include "forms/LinksTexts.h"
#include "forms/UnitLinks.h"
#include "geo/DegreeText.h"
#include "links/RotatorFollower.h"
#include "links/RotatorLink.h"
#include "lists/GeoText.h"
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
#include <cmath>

namespace orvane {

namespace {

constexpr int kSettleDecimals = 3;
constexpr int kDeadBandDecimals = 1;
constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

RotatorPart::RotatorPart(TForm1& form, Platform& platform)
    : QObject(&form),
      form_(form),
      platform_(platform),
      window_(std::make_unique<TFormLinks>(platform)),
      link_(new RotatorLink(this)),
      follower_(new RotatorFollower(this)),
      needle_(new TAntennaNeedle(*form.Image1))
{
    // The menu item sits before the help menu, which stays last.
    form_.MenuLinks = new QAction(&form_);
    form_.MenuLinks->setObjectName(QStringLiteral("MenuLinks"));
    form_.MenuLinks->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    form_.MainMenu1->insertAction(form_.MenuHelp->menuAction(), form_.MenuLinks);
    form_.addAction(form_.MenuLinks);
    connect(form_.MenuLinks, &QAction::triggered, this, &RotatorPart::MenuLinksClick);

    TFormLinks& w = *window_;
    w.SpinSettle->setValue(follower_->settle().count() / kMillisecondsPerSecond);
    w.SpinDeadBand->setValue(follower_->deadBand());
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

    connect(form_.Azimuth, &DdeServerItem::textSet, follower_, &RotatorFollower::published);
    connect(follower_, &RotatorFollower::target, link_, &RotatorLink::turnTo);
    connect(link_, &RotatorLink::statusChanged, &w, &TFormLinks::showStatus);
    connect(link_, &RotatorLink::targetSent, &w, [&w](double heading) { w.showTarget(heading); });
    connect(link_, &RotatorLink::positionChanged, this, &RotatorPart::positionChanged);
    connect(link_, &RotatorLink::connectedChanged, this, &RotatorPart::connectedChanged);
    watchImmediateSources();
    connect(&form_, &TForm1::languageApplied, this, &RotatorPart::applyLanguage);
    applyLanguage(form_.LanguageCode);

    // The beam already published before this part existed.
    if (!form_.Azimuth->text().isEmpty())
        follower_->published(form_.Azimuth->text());
    readSettings();
}

RotatorPart::~RotatorPart()
{
    // The link goes first, and silently: the windows it speaks to may be
    // gone already.
    link_->disconnect();
    delete link_;
    link_ = nullptr;
}

void RotatorPart::watchImmediateSources()
{
    // Connected after the main window's own handlers, so these run once the
    // beam of the pick or search is published.
    for (const TForm1::StationListControls& list : form_.StationLists) {
        connect(list.Box, &QComboBox::activated, follower_, &RotatorFollower::sendAtOnce);
        // Only the operator's typing: the program empties and fills these
        // fields itself while a DX position is typed elsewhere.
        TEdit* search = list.Search;
        connect(search, &QLineEdit::textChanged, follower_, [this, search] {
            if (search->hasFocus())
                follower_->sendAtOnce();
        });
    }
    connect(form_.EditAzimut, &QLineEdit::returnPressed, follower_, &RotatorFollower::sendAtOnce);
}

void RotatorPart::MenuLinksClick()
{
    window_->showInFront();
}

void RotatorPart::applyLanguage(const QString& languageCode)
{
    form_.MenuLinks->setText(texts::kMenuLinks.in(languageCode));
    window_->applyLanguage(languageCode);
}

void RotatorPart::connectClick()
{
    const RotatorSettings settings = window_->settings();
    if (settings.model == 0)
        return;
    writeSettings();
    link_->open(settings);
    window_->showLinkWanted(true);
}

void RotatorPart::disconnectClick()
{
    link_->close();
    window_->showLinkWanted(false);
    window_->showTarget(std::nullopt);
}

void RotatorPart::connectedChanged(bool connected)
{
    if (connected) {
        // The rotator may have been turned by hand, or restarted, meanwhile.
        follower_->resume();
        return;
    }
    if (needle_)
        needle_->setHeading(std::nullopt);
    window_->showHeading(std::nullopt);
    emit antennaHeadingLost();
}

void RotatorPart::positionChanged(double heading)
{
    if (!link_->isConnected())
        return;
    if (needle_)
        needle_->setHeading(heading);
    window_->showHeading(heading);
    emit antennaHeadingChanged(heading);
}

// Read once at start; with a model and following on, the link opens by itself.
void RotatorPart::readSettings()
{
    const ExtensionSettings& stored = form_.Extensions;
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
    bool whole = false;
    const int model = stored.value(settingsfile::kRotatorModelKey).value_or(QString()).toInt(&whole);
    if (!whole || model <= 0)
        return;
    // All read before any is shown: showing one stores them all.
    const RotatorSettings settings{model, stored.value(settingsfile::kRotatorPortKey).value_or(QString()),
                                   stored.value(settingsfile::kRotatorSpeedKey).value_or(QString()).toInt()};
    const std::optional<double> settle = number(settingsfile::kRotatorSettleKey);
    const std::optional<double> deadBand = number(settingsfile::kRotatorDeadBandKey);
    const bool follow = stored.flag(settingsfile::kRotatorFollowKey).value_or(false);

    TFormLinks& w = *window_;
    w.setSettings(settings);
    if (settle)
        w.SpinSettle->setValue(*settle);
    if (deadBand)
        w.SpinDeadBand->setValue(*deadBand);
    w.CheckFollow->setChecked(follow);
    if (follow && w.selectedModel() == model)
        connectClick();
}

// Stored only once a model is chosen; without one the file has no rotator.
void RotatorPart::writeSettings()
{
    const RotatorSettings settings = window_->settings();
    ExtensionSettings& stored = form_.Extensions;
    if (settings.model == 0)
        return;
    const char16_t separator = platform_.decimalSeparator().unicode();
    const TFormLinks& w = *window_;
    stored.setValue(settingsfile::kRotatorModelKey, QString::number(settings.model));
    stored.setValue(settingsfile::kRotatorPortKey, settings.port);
    stored.setValue(settingsfile::kRotatorSpeedKey, settings.speed > 0 ? QString::number(settings.speed) : QString());
    stored.setFlag(settingsfile::kRotatorFollowKey, w.CheckFollow->isChecked());
    stored.setValue(settingsfile::kRotatorSettleKey, windowText(geo::FormatFixed(w.SpinSettle->value(), kSettleDecimals, separator)));
    stored.setValue(settingsfile::kRotatorDeadBandKey,
                    windowText(geo::FormatFixed(w.SpinDeadBand->value(), kDeadBandDecimals, separator)));
}

}  // namespace orvane

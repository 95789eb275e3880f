#include "forms/OperatingProgramGroup.h"

#include "forms/OperatingProgramTexts.h"
#include "links/OperatingProgram.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace orvane {

namespace t = texts::operating;

namespace {

// Texts from outside (a call, a program's Id, the system's reason) are
// shown whole up to this many characters: a long one must not widen the
// Links window.
constexpr qsizetype kMaxShownCharacters = 120;

QString Elided(const QString& text)
{
    return text.size() <= kMaxShownCharacters ? text : text.left(kMaxShownCharacters - 1) + QChar(0x2026);
}

// A label that shows text from outside: never read as rich text, and
// never wider than the window gives it.
void ShowOutsideText(QLabel& label)
{
    label.setTextFormat(Qt::PlainText);
    label.setSizePolicy(QSizePolicy::Ignored, label.sizePolicy().verticalPolicy());
}

}  // namespace

OperatingProgramGroup::OperatingProgramGroup(links::OperatingProgram& program, Platform& platform,
                                             QWidget* parent)
    : QGroupBox(parent), program_(program), platform_(platform)
{
    setObjectName(QStringLiteral("GroupBoxOperatingProgram"));
    CheckBoxFollow = new QCheckBox(this);
    LabelAddress = new QLabel(this);
    EditAddress = new QLineEdit(this);
    EditAddress->setPlaceholderText(QString::fromUtf16(links::kDefaultLinkAddress));
    LabelAddress->setBuddy(EditAddress);
    LabelLinkState = new QLabel(this);
    ShowOutsideText(*LabelLinkState);
    LabelLinkState->setWordWrap(true);
    LabelLastDx = new QLabel(this);
    ShowOutsideText(*LabelLastDx);
    LabelLastDx->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelAddress->setTextFormat(Qt::PlainText);
    LabelCountryFile = new QLabel(this);
    LabelCountryFile->setTextFormat(Qt::PlainText);
    EditCountryFile = new QLineEdit(this);
    LabelCountryFile->setBuddy(EditCountryFile);
    ButtonBrowse = new QPushButton(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CheckBoxFollow, 0, 0, 1, 3);
    grid->addWidget(LabelAddress, 1, 0);
    grid->addWidget(EditAddress, 1, 1, 1, 2);
    grid->addWidget(LabelLinkState, 2, 0, 1, 3);
    grid->addWidget(LabelLastDx, 3, 0, 1, 3);
    grid->addWidget(LabelCountryFile, 4, 0);
    grid->addWidget(EditCountryFile, 4, 1);
    grid->addWidget(ButtonBrowse, 4, 2);
    grid->setColumnStretch(1, 1);

    connect(CheckBoxFollow, &QCheckBox::toggled, this, [this](bool on) { program_.setEnabled(on); });
    // An address is taken once written out, not at every keystroke.
    connect(EditAddress, &QLineEdit::editingFinished, this,
            [this] { program_.setAddress(EditAddress->text().trimmed()); });
    connect(EditCountryFile, &QLineEdit::editingFinished, this,
            [this] { program_.setCountryFilePath(EditCountryFile->text().trimmed()); });
    connect(ButtonBrowse, &QPushButton::clicked, this, &OperatingProgramGroup::browse);
    connect(&program_, &links::OperatingProgram::settingsChanged, this, &OperatingProgramGroup::showSettings);
    connect(&program_.link(), &links::OperatingProgramLink::stateChanged, this, &OperatingProgramGroup::showState);

    showSettings();
    applyLanguage(languageCode_);
}

void OperatingProgramGroup::applyLanguage(const QString& languageCode)
{
    languageCode_ = languageCode;
    setTitle(t::kTitle.in(languageCode));
    CheckBoxFollow->setText(t::kFollow.in(languageCode));
    LabelAddress->setText(t::kAddress.in(languageCode));
    LabelCountryFile->setText(t::kCountryFile.in(languageCode));
    ButtonBrowse->setText(t::kBrowse.in(languageCode));
    showSettings();
    showState();
}

void OperatingProgramGroup::showSettings()
{
    {
        const QSignalBlocker quiet(CheckBoxFollow);
        CheckBoxFollow->setChecked(program_.isEnabled());
    }
    // The operator's text in progress stays until written out.
    if (!EditAddress->hasFocus())
        EditAddress->setText(program_.address());
    if (!EditCountryFile->hasFocus())
        EditCountryFile->setText(program_.countryFilePath());
    const QString inUse = program_.countryFileInUse();
    EditCountryFile->setPlaceholderText(inUse.isEmpty() ? t::kNoCountryFile.in(languageCode_) : inUse);
    showState();
}

void OperatingProgramGroup::showState()
{
    const links::OperatingProgramLink& link = program_.link();
    const QString heardAt = link.lastHeard().toString(QStringLiteral("HH:mm:ss 'UTC'"));
    QString state;
    if (link.isListening()) {
        if (link.isHeard())
            state = t::kHeardAt.in(languageCode_) + heardAt;
        else if (link.lastHeard().isValid())
            state = t::kSilentSince.in(languageCode_) + heardAt;
        else
            state = t::kNotHeard.in(languageCode_);
    } else if (!program_.isEnabled()) {
        state = t::kOff.in(languageCode_);
    } else if (!links::ReadLinkAddress(program_.address())) {
        state = t::kUnreadableAddress.in(languageCode_);
    } else {
        state = t::kCannotListen.in(languageCode_) + Elided(link.errorText());
        if (link.isRetrying())
            state += t::kRetrying.in(languageCode_);
    }
    LabelLinkState->setText(state);

    QString dx = t::kNoDx.in(languageCode_);
    if (!link.dxCall().isEmpty()) {
        dx = Elided((link.dxCall() + u' ' + link.dxGrid()).trimmed());
        if (!link.dxSender().isEmpty())
            dx += t::kFrom.in(languageCode_) + Elided(link.dxSender());
    }
    LabelLastDx->setText(t::kLastDx.in(languageCode_) + dx);
}

void OperatingProgramGroup::browse()
{
    const QString current = program_.countryFileInUse();
    const QString chosen =
        platform_.getOpenFileName(window(), t::kBrowseTitle.in(languageCode_),
                                  current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                  t::kBrowseFilters.in(languageCode_));
    if (chosen.isEmpty())
        return;
    program_.setCountryFilePath(chosen);
}

}  // namespace orvane

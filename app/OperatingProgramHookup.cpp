/*
 * Sets up the link to an operating program from the extension settings, passes the locators and
 * positions it receives into the form's DX entry, and writes the link's settings back whenever
 * they change. The hookup owns the settings group widget and deletes it in its destructor.
 */
#include "app/OperatingProgramHookup.h"

#include "app/Unit1.h"
#include "forms/OperatingProgramGroup.h"

namespace orvane {

OperatingProgramHookup::OperatingProgramHookup(TForm1& form, Platform& platform) : form_(form)
{
    const ExtensionSettings& settings = form_.extensions();
    // Missing keys give an empty address and country file path, with remote senders refused and
    // the link disabled.
    program_.setAddress(settings.value(settingsfile::kWsjtxAddressKey).value_or(QString()));
    program_.setCountryFilePath(settings.value(settingsfile::kCountryFileKey).value_or(QString()));
    // Written by hand only (nothing here changes it): the file keeps it as read.
    program_.setRemoteSendersAllowed(settings.flag(settingsfile::kWsjtxRemoteKey).value_or(false));
    program_.setEnabled(settings.flag(settingsfile::kWsjtxLinkKey).value_or(false));

    // Connected after the settings were read, so that reading them writes
    // nothing back: a file without these lines stays without them.
    QObject::connect(&program_, &links::OperatingProgram::settingsChanged, &form_, [this] { storeSettings(); });
    QObject::connect(&program_, &links::OperatingProgram::locatorReceived, &form_, &TForm1::EnterDxLocator);
    QObject::connect(&program_, &links::OperatingProgram::positionReceived, &form_,
                     [this](double latitude, double longitude, const QString& countryText) {
                         enterPosition(latitude, longitude, countryText);
                     });

    // Owned by the hookup: the destructor deletes it.
    group_ = new OperatingProgramGroup(program_, platform);
    QObject::connect(&form_, &TForm1::languageApplied, group_, &OperatingProgramGroup::applyLanguage);
    // languageApplied only fires at later switches, so the current language is applied here once.
    group_->applyLanguage(form_.language().LanguageCode());
}

OperatingProgramHookup::~OperatingProgramHookup()
{
    delete group_;
}

QWidget* OperatingProgramHookup::group() const
{
    return group_;
}

void OperatingProgramHookup::storeSettings()
{
    ExtensionSettings& settings = form_.extensions();
    settings.setFlag(settingsfile::kWsjtxLinkKey, program_.isEnabled());
    settings.setValue(settingsfile::kWsjtxAddressKey, program_.address());
    settings.setValue(settingsfile::kCountryFileKey, program_.countryFilePath());
}

void OperatingProgramHookup::enterPosition(double latitude, double longitude, const QString& countryText)
{
    form_.EnterDxPosition(latitude, longitude);
    // An empty country text leaves the remark already shown.
    if (!countryText.isEmpty())
        form_.ShowDxRemark(countryText);
}

}  // namespace orvane

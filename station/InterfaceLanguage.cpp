/*
 * Keeps the language code and the window's variable texts, each taken from the bilingual constants
 * in WindowTexts.h. The constructor fills every text in English. setLanguageCode changes the code
 * alone, takeValuePrefixes refreshes just the two prefixes, and switchTo refreshes every text and
 * emits switched.
 */
#include "station/InterfaceLanguage.h"

#include "station/WindowTexts.h"

namespace orvane {

namespace {

using namespace texts;

const QString kEnglish = QStringLiteral("E");
const QString kFrench = QStringLiteral("F");

// Only E and F have texts; every setter rejects any other code and leaves all state as it was.
bool known(const QString& code)
{
    return code == kEnglish || code == kFrench;
}

}  // namespace

InterfaceLanguage::InterfaceLanguage(QObject* parent)
    : QObject(parent),
      code_(kEnglish),
      azimuthPrefix_(kAzimuthPrefix.inEnglish()),
      distancePrefix_(kDistancePrefix.inEnglish()),
      lpOnCaption_(kLpOnCaption.inEnglish()),
      lpOffCaption_(kLpOffCaption.inEnglish()),
      localQraCaption_(kLocalQraCaption.inEnglish()),
      notInitializedText_(kNotInitialized.inEnglish()),
      configCreateMessage_(kConfigCreateMessage.inEnglish()),
      ddeBusyMessage_(kDdeBusyMessage.inEnglish()),
      fileOpenMessage_(kFileOpenMessage.inEnglish())
{
}

// The texts keep their old language until takeValuePrefixes or switchTo reads the new code.
void InterfaceLanguage::setLanguageCode(const QString& code)
{
    if (known(code))
        code_ = code;
}

void InterfaceLanguage::takeValuePrefixes()
{
    azimuthPrefix_ = kAzimuthPrefix.in(code_);
    distancePrefix_ = kDistancePrefix.in(code_);
}

void InterfaceLanguage::switchTo(const QString& code)
{
    if (!known(code))
        return;
    code_ = code;
    // The prefixes are read from code_, set just above, so they match the texts taken from code
    // below.
    takeValuePrefixes();
    lpOnCaption_ = kLpOnCaption.in(code);
    lpOffCaption_ = kLpOffCaption.in(code);
    localQraCaption_ = kLocalQraCaption.in(code);
    notInitializedText_ = kNotInitialized.in(code);
    configCreateMessage_ = kConfigCreateMessage.in(code);
    ddeBusyMessage_ = kDdeBusyMessage.in(code);
    fileOpenMessage_ = kFileOpenMessage.in(code);
    emit switched(code);
}

}  // namespace orvane

#pragma once
// The interface language of the main window and the texts it keeps in
// variables rather than in controls: the value fields' prefixes, the
// long-path captions, the status line's words and the messages. Each text
// starts in English; a switch writes all of them in its language.

#include <QObject>
#include <QString>

namespace orvane {

class InterfaceLanguage : public QObject {
    Q_OBJECT
public:
    explicit InterfaceLanguage(QObject* parent = nullptr);

    // "E" or "F".
    const QString& LanguageCode() const { return code_; }
    // The code alone, as the settings file gives it: the texts follow at the
    // next switch. Codes other than "E" and "F" are ignored.
    void setLanguageCode(const QString& code);
    // The code and every text. Codes other than "E" and "F" are ignored.
    void switchTo(const QString& code);
    // The two value prefixes alone in the current language, as the window's
    // creation writes them before any switch.
    void takeValuePrefixes();

    // The fixed-width word before the value in EditAzimut and EditDistance.
    const QString& AzimuthPrefix() const { return azimuthPrefix_; }
    const QString& DistancePrefix() const { return distancePrefix_; }
    // BitBtnLP's caption with the long path on and off.
    const QString& LpOnCaption() const { return lpOnCaption_; }
    const QString& LpOffCaption() const { return lpOffCaption_; }
    // The status line's words before the local locator, and without one.
    const QString& LocalQraCaption() const { return localQraCaption_; }
    const QString& NotInitializedText() const { return notInitializedText_; }
    const QString& ConfigCreateMessage() const { return configCreateMessage_; }
    const QString& DdeBusyMessage() const { return ddeBusyMessage_; }
    const QString& FileOpenMessage() const { return fileOpenMessage_; }

signals:
    // Every text is now in this language.
    void switched(const QString& code);

private:
    QString code_;
    QString azimuthPrefix_;
    QString distancePrefix_;
    QString lpOnCaption_;
    QString lpOffCaption_;
    QString localQraCaption_;
    QString notInitializedText_;
    QString configCreateMessage_;
    QString ddeBusyMessage_;
    QString fileOpenMessage_;
};

}  // namespace orvane

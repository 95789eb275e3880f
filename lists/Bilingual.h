#pragma once
// A text of the interface in English and in French, chosen by the interface
// language's code. Every window and part that follows the language switch
// holds its texts in this form.

#include <QString>

namespace orvane::texts {

struct Bilingual {
    const char16_t* english = nullptr;
    const char16_t* french = nullptr;

    // French for any code but "E", as the start-up steps choose.
    QString in(const QString& languageCode) const
    {
        return QString::fromUtf16(languageCode == u"E" ? english : french);
    }
    QString inEnglish() const { return QString::fromUtf16(english); }
    bool exists() const { return english != nullptr; }
};

}  // namespace orvane::texts

// The main window's handlers of the clock and the time mode.

#include "app/Unit1.h"
#include "controls/FontColour.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace orvane {

namespace {

// The fields' texts stand one blank away from their left edge.
constexpr QChar kLeadingBlank{u' '};

const QColor kLocalTimeColour = Qt::black;
const QColor kUtcColour = Qt::red;

// The mode's letter beside the fields, and the colour of all three; the
// fields' texts follow at the next tick.
void showTimeMode(TForm1& w, const QString& letter, const QColor& colour)
{
    w.LabelZ->setText(letter);
    setFontColour(*w.LabelZ, colour);
    setFontColour(*w.EditTime, colour);
    setFontColour(*w.EditDate, colour);
}

}  // namespace

void TForm1::connectClock()
{
    connect(TimerSeconde, &QTimer::timeout, this, &TForm1::TimerSecondeTimer);
    // Through triggered, so that the settings reader's click from code runs
    // the handler exactly as the operator's choice does.
    connect(MenuTimeLocal, &QAction::triggered, this, &TForm1::MenuTimeLocalClick);
    connect(MenuTimeUTC, &QAction::triggered, this, &TForm1::MenuTimeUTCClick);
}

void TForm1::TimerSecondeTimer()
{
    const QDateTime now = MenuTimeUTC->isChecked() ? platform_.utcNow() : platform_.localNow();
    EditTime->setText(kLeadingBlank + platform_.formatLongTime(now.time()));
    EditDate->setText(kLeadingBlank + platform_.formatShortDate(now.date()));
    RepublishAzimuth();
}

void TForm1::MenuTimeLocalClick()
{
    MenuTimeLocal->setChecked(true);
    MenuTimeUTC->setChecked(false);
    showTimeMode(*this, QStringLiteral("L"), kLocalTimeColour);
}

void TForm1::MenuTimeUTCClick()
{
    MenuTimeLocal->setChecked(false);
    MenuTimeUTC->setChecked(true);
    showTimeMode(*this, QStringLiteral("Z"), kUtcColour);
}

}  // namespace orvane

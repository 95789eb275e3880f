// The date and time fields, the time mode with its marker and colours, and
// the azimuth's republication on each tick, through the real main window
// with the platform's clock preset.

#include "controls/FontColour.h"
#include "platform/DdeComponents.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

class Clock : public WindowTestCase {
    Q_OBJECT

    void verifyMode(const QString& letter, const QColor& colour, bool utc)
    {
        // The marker letter, the colour of the label and both fields, and the two menu checks must
        // all agree on one mode, with just one menu item checked.
        QCOMPARE(w->LabelZ->text(), letter);
        QCOMPARE(fontColour(*w->LabelZ), colour);
        QCOMPARE(fontColour(*w->EditTime), colour);
        QCOMPARE(fontColour(*w->EditDate), colour);
        QCOMPARE(w->MenuTimeUTC->isChecked(), utc);
        QCOMPARE(w->MenuTimeLocal->isChecked(), !utc);
    }

private slots:
    void init()
    {
        createWindows();
        // Stopping the timer keeps real ticks from changing the fields between the hand-made ones.
        w->TimerSeconde->stop();   // the tests tick by hand
    }
    void fieldsAreEmptyUntilTheFirstTick()
    {
        QCOMPARE(w->EditDate->text(), QString());
        QCOMPARE(w->EditTime->text(), QString());
        // Before any tick the fields are blank, while the mode is already local, marked "L".
        QCOMPARE(w->LabelZ->text(), QStringLiteral("L"));
        QVERIFY(w->MenuTimeLocal->isChecked());
    }

    void timerTicksEverySecondFromCreation()
    {
        // A window of its own, whose timer nobody has stopped.
        createWindows();
        // The second createWindows replaces the fixture's window with one whose timer is still
        // running.
        TForm1& window = *w;
        QCOMPARE(window.TimerSeconde->interval(), 1000);
        QVERIFY(window.TimerSeconde->isActive());
        window.beam().setAzimuth(42.0L);
        // Waits up to three seconds for a real tick. The fixture's clock gives 12:00 UTC with a
        // one-hour offset, hence 13:00 local.
        QTRY_COMPARE_WITH_TIMEOUT(window.EditTime->text(), QStringLiteral(" 13:00:00"), 3000);
        QCOMPARE(window.EditDate->text(), QStringLiteral(" 01/01/2026"));
        // The same tick publishes the azimuth because it moved from 0.
        QCOMPARE(window.Azimuth->text(), QStringLiteral("42"));
    }

    void shownInTheChosenMode_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<bool>("utcMode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");

        const QDateTime noon(QDate(2026, 1, 1), QTime(12, 0, 0), Qt::UTC);
        const QDateTime lateEvening(QDate(2026, 12, 31), QTime(23, 30, 5), Qt::UTC);
        const QDateTime earlyMorning(QDate(2026, 3, 1), QTime(0, 15, 0), Qt::UTC);
        QTest::newRow("local") << noon << 3600 << false << " 01/01/2026" << " 13:00:00";
        QTest::newRow("utc") << noon << 3600 << true << " 01/01/2026" << " 12:00:00";
        // Local time is UTC plus the offset, so 23:30:05 plus 3600 s crosses into 01/01/2027.
        QTest::newRow("local after midnight") << lateEvening << 3600 << false << " 01/01/2027" << " 00:30:05";
        QTest::newRow("utc before midnight") << lateEvening << 3600 << true << " 31/12/2026" << " 23:30:05";
        // 00:15 minus five hours falls on 28/02/2026, 2026 not being a leap year.
        QTest::newRow("local before midnight") << earlyMorning << -5 * 3600 << false << " 28/02/2026" << " 19:15:00";
        QTest::newRow("utc after midnight") << earlyMorning << -5 * 3600 << true << " 01/03/2026" << " 00:15:00";
    }
    void shownInTheChosenMode()
    {
        QFETCH(QDateTime, utc);
        QFETCH(int, offsetSeconds);
        QFETCH(bool, utcMode);
        QFETCH(QString, date);
        QFETCH(QString, time);

        f->platform.clockUtc = utc;
        f->platform.utcOffsetSeconds = offsetSeconds;
        (utcMode ? w->MenuTimeUTC : w->MenuTimeLocal)->trigger();
        // One tick reads the preset clock and fills both fields, each with a leading space, the
        // date as day/month/year.
        w->TimerSecondeTimer();
        QCOMPARE(w->EditDate->text(), date);
        QCOMPARE(w->EditTime->text(), time);
    }

    void modeFromTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("time");
        // UTC=Y starts in UTC mode, red "Z", showing 12:00:00. UTC=N starts local, black "L",
        // showing 13:00:00.
        QTest::newRow("UTC=Y") << QByteArray("UTC=Y\r\n") << "Z" << QColor(Qt::red) << " 12:00:00";
        QTest::newRow("UTC=N") << QByteArray("UTC=N\r\n") << "L" << QColor(Qt::black) << " 13:00:00";
    }
    void modeFromTheSettingsFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, letter);
        QFETCH(QColor, colour);
        QFETCH(QString, time);
        createWindows([&](WindowFixture& fixture) { fixture.writeSettings("[ORVANE]\r\n" + line); });
        w->TimerSeconde->stop();
        verifyMode(letter, colour, letter == u"Z");
        w->TimerSecondeTimer();
        QCOMPARE(w->EditTime->text(), time);
    }

    void eachTickReadsTheClockAnew()
    {
        f->platform.clockUtc = QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59), Qt::UTC);
        w->MenuTimeUTC->trigger();
        w->TimerSecondeTimer();
        QCOMPARE(w->EditTime->text(), QStringLiteral(" 23:59:59"));
        // One more second carries 23:59:59 on 30 June over to midnight on 1 July.
        f->platform.clockUtc = f->platform.clockUtc.addSecs(1);
        w->TimerSecondeTimer();
        QCOMPARE(w->EditDate->text(), QStringLiteral(" 01/07/2026"));
        QCOMPARE(w->EditTime->text(), QStringLiteral(" 00:00:00"));
    }

    void modeMarkerAndColoursChangeAtOnce()
    {
        w->TimerSecondeTimer();
        const QString localTime = w->EditTime->text();

        w->MenuTimeUTC->trigger();
        // The menu trigger changes marker, colours and checks at once.
        verifyMode(QStringLiteral("Z"), Qt::red, true);
        QCOMPARE(w->EditTime->text(), localTime);   // the text follows at the next tick
        w->TimerSecondeTimer();
        QCOMPARE(w->EditTime->text(), QStringLiteral(" 12:00:00"));

        w->MenuTimeLocal->trigger();
        verifyMode(QStringLiteral("L"), Qt::black, false);
        // Choosing the mode in force again changes nothing.
        w->MenuTimeLocal->trigger();
        verifyMode(QStringLiteral("L"), Qt::black, false);
    }

    void tickRepublishesOnlyAMovedAzimuth()
    {
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);
        w->TimerSecondeTimer();   // 0 from the start: nothing to publish
        QCOMPARE(published.size(), 0);
        QCOMPARE(w->Azimuth->text(), QString());

        w->beam().setAzimuth(291.4L);
        w->TimerSecondeTimer();
        // Two ticks at 291.4 publish once, because the second finds the value unchanged.
        w->TimerSecondeTimer();
        QCOMPARE(published.size(), 1);
        QCOMPARE(w->Azimuth->text(), QStringLiteral("291"));
        QCOMPARE(w->publication().PublishedAzimuth(), 291.4L);

        // Other writers leave the tick's record alone, so it publishes once more.
        w->beam().setAzimuth(100.0L);
        // PublishAzimuth publishes 100 but leaves the tick's record at 291.4. The next tick
        // therefore publishes 100 again, making three.
        w->PublishAzimuth();
        w->TimerSecondeTimer();
        QCOMPARE(published.size(), 3);
        QCOMPARE(w->publication().PublishedAzimuth(), 100.0L);
    }
};

QTEST_MAIN(Clock)
#include "test_clock.moc"

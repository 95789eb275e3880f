// When published azimuths become rotator targets: the settle time that lets
// a typed azimuth finish, and the dead band that spares the rotator small
// moves.

#include "links/FollowGate.h"

#include <QtTest>

using orvane::FollowGate;
using ms = std::chrono::milliseconds;

Q_DECLARE_METATYPE(std::optional<double>)

class TestFollowGate : public QObject {
    Q_OBJECT

private slots:
    // publish sets the due time to its timestamp plus the settle time: 1000 + 800 = 1800. take
    // returns the value only from that moment on, and only once.
    void aPublicationWaitsForItsSettleTime()
    {
        FollowGate gate;
        QCOMPARE(gate.settle(), ms(800));
        gate.publish(291, ms(1000));
        QCOMPARE(gate.dueAt(), std::optional(ms(1800)));
        QVERIFY(!gate.take(ms(1799)));
        QCOMPARE(gate.take(ms(1800)), std::optional(291.0));
        // Taken once only.
        QVERIFY(!gate.take(ms(5000)));
        // Once the value has been taken, nothing waits, so dueAt is empty.
        QVERIFY(!gate.dueAt());
    }

    void typingDigitByDigitSendsTheLastValueOnly()
    {
        // "2", "29", "291" typed 150 ms apart, then nothing.
        FollowGate gate;
        gate.publish(2, ms(0));
        QVERIFY(!gate.take(ms(150)));
        gate.publish(29, ms(150));
        QVERIFY(!gate.take(ms(300)));
        gate.publish(291, ms(300));
        QVERIFY(!gate.take(ms(950)));   // 800 ms after "2", not after "291"
        // Each publish restarts the wait. "291", published at 300, comes due at 300 + 800 = 1100.
        QCOMPARE(gate.take(ms(1100)), std::optional(291.0));
    }

    void settleZeroSendsAtOnce()
    {
        FollowGate gate;
        // With a settle time of zero, the due time equals the publish time, so a take at that same
        // instant returns the value.
        gate.setSettle(ms(0));
        gate.publish(45, ms(10));
        QCOMPARE(gate.take(ms(10)), std::optional(45.0));
    }

    void takeAtOnceIgnoresTheSettleTime()
    {
        FollowGate gate;
        // With nothing published, takeAtOnce returns empty.
        QVERIFY(!gate.takeAtOnce());
        gate.publish(120, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(120.0));
        // takeAtOnce consumed the waiting value, so a later take finds nothing.
        QVERIFY(!gate.take(ms(10000)));
    }

    void deadBand_data()
    {
        // A second target is held back when its distance from the last sent heading is at most the
        // dead band. 293 - 291 = 2 equals the band and is held; 294 is 3 away and is sent. The
        // distance wraps across north: 359 to 1 is 2 degrees, 358 to 1 is 3.
        QTest::addColumn<double>("deadBand");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("secondSent");
        QTest::newRow("same heading") << 2.0 << 291.0 << 291.0 << false;
        QTest::newRow("one degree") << 2.0 << 291.0 << 292.0 << false;
        QTest::newRow("at the band's edge") << 2.0 << 291.0 << 293.0 << false;
        QTest::newRow("beyond the band") << 2.0 << 291.0 << 294.0 << true;
        QTest::newRow("across north, inside") << 2.0 << 359.0 << 1.0 << false;
        QTest::newRow("across north, outside") << 2.0 << 358.0 << 1.0 << true;
        // With no band, an identical heading is still held back, but any difference is sent.
        QTest::newRow("no band, same heading") << 0.0 << 10.0 << 10.0 << false;
        QTest::newRow("no band, one degree") << 0.0 << 10.0 << 11.0 << true;
        QTest::newRow("wide band") << 10.0 << 100.0 << 109.0 << false;
    }

    void deadBand()
    {
        QFETCH(double, deadBand);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, secondSent);
        FollowGate gate;
        gate.setDeadBand(deadBand);
        gate.publish(first, ms(0));
        QCOMPARE(gate.take(ms(800)), std::optional(first));
        // lastSent changes only through sent, so the test calls it after each value it treats as
        // accepted.
        gate.sent(first);
        gate.publish(second, ms(1000));
        QCOMPARE(gate.take(ms(1800)).has_value(), secondSent);
        if (secondSent)
            gate.sent(second);
        QCOMPARE(gate.lastSent(), std::optional(secondSent ? second : first));
    }

    void aTargetWithinTheBandOfTheLastSentNotOfTheLastPublished()
    {
        // Small steps each within the band add up to a move that is sent.
        FollowGate gate;
        gate.publish(100, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(100.0));
        gate.sent(100);
        gate.publish(101.5, ms(0));
        QVERIFY(!gate.takeAtOnce());
        gate.publish(103, ms(0));
        // Each target is measured against 100, the last sent heading. 101.5 is 1.5 away and is
        // held; 103 is 3 away and goes, although it is only 1.5 from 101.5.
        QCOMPARE(gate.takeAtOnce(), std::optional(103.0));
    }

    void forgettingTheLastSentSendsTheSameTargetAgain()
    {
        FollowGate gate;
        gate.publish(200, ms(0));
        QVERIFY(gate.takeAtOnce());
        gate.sent(200);
        // Clearing the last sent heading leaves nothing to compare against, so an equal target
        // passes.
        gate.forgetLastSent();
        gate.publish(200, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(200.0));
    }

    void onlyWhatTheRotatorAcceptedCountsAsSent()
    {
        // A 0..270 rotator refuses 272; 270, within the band of 272, still goes.
        FollowGate gate;
        gate.publish(30, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(30.0));
        gate.sent(30);
        gate.publish(272, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(272.0));
        gate.publish(270, ms(0));
        QCOMPARE(gate.takeAtOnce(), std::optional(270.0));
        // 272 was taken but never passed to sent, so 30 stays the reference. That is why 270 still
        // goes.
        QCOMPARE(gate.lastSent(), std::optional(30.0));
    }

    void droppingTheWaitingPublication()
    {
        FollowGate gate;
        gate.publish(10, ms(0));
        // dropWaiting removes both the waiting value and its due time.
        gate.dropWaiting();
        QVERIFY(!gate.dueAt());
        QVERIFY(!gate.take(ms(1000)));
    }
};

// Every time the gate sees is passed to it explicitly, so no application object is created.
QTEST_APPLESS_MAIN(TestFollowGate)
#include "test_follow_gate.moc"

#pragma once
// Waits on the clock. QTRY_VERIFY_WITH_TIMEOUT counts its 50 ms steps, not
// the time that passes: a condition that costs time of its own (a round trip
// to a daemon) or a loaded machine stretches a 20 s wait past QtTest's
// watchdog, and the test is killed instead of failing where it waited.

#include <QTest>

#define ORVANE_WAIT_VERIFY(condition, timeoutMs)                                            \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, (timeoutMs)),    \
             "not reached within " #timeoutMs " ms: " #condition)

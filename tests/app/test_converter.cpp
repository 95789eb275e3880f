// The degree converter, driven with real keys on the real window.

#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

// Drives the converter window made by a fresh fixture in init(), with keys sent as a keyboard
// would send them.
class ConverterTest : public WindowTestCase {
    Q_OBJECT

    TFormConv* c = nullptr;

    // Finds a field by its object name; startsAsDesigned checks that each name leads to the member
    // of the same field.
    QLineEdit* field(const QString& name) { return c->findChild<QLineEdit*>(name); }

    // Keys as the keyboard sends them: to whatever control has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { test::pressKey(*c, k, modifiers); }
    void typeKeys(const QString& keys) { test::typeKeys(*c, keys); }
    // Puts the focus into a field and replaces its whole text by typing.
    void retype(QLineEdit* edit, const QString& keys)
    {
        // Focus first, then Ctrl+A selects the whole text, so the typed keys replace it instead of
        // adding to it.
        edit->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        // Typing nothing would leave the selection in place, so Backspace is what empties the
        // field.
        if (keys.isEmpty())
            key(Qt::Key_Backspace);
        else
            typeKeys(keys);
    }
    // The fields are replaced in their order; each change converts again, so the result after the
    // last one counts all four parts.
    void enter(const QString& deg, const QString& min, const QString& sec, const QString& mil)
    {
        retype(c->EditDeg, deg);
        retype(c->EditMin, min);
        retype(c->EditSec, sec);
        retype(c->EditMil, mil);
    }

private slots:
    void init()
    {
        // A fresh fixture per test, with the converter shown and active so the keys reach it.
        createWindows();
        c = f->formConv.get();
        c->showInFront();
        QVERIFY(WindowFixture::activate(*c));
    }
    void startsAsDesigned()
    {
        QCOMPARE(c->EditDeg->text(), QStringLiteral("000"));
        QCOMPARE(c->EditMin->text(), QStringLiteral("00"));
        QCOMPARE(c->EditSec->text(), QStringLiteral("00"));
        QCOMPARE(c->EditMil->text(), QStringLiteral("000"));
        QCOMPARE(c->EditDec->text(), QStringLiteral("0"));
        QCOMPARE(c->EditDeg->maxLength(), 3);
        QCOMPARE(c->EditMin->maxLength(), 2);
        QCOMPARE(c->EditSec->maxLength(), 2);
        QCOMPARE(c->EditMil->maxLength(), 3);
        QCOMPARE(c->EditDec->maxLength(), 10);
        // The decimal field only shows the result and takes no typing.
        QVERIFY(c->EditDec->isReadOnly());
        QCOMPARE(c->LabelDegMinSec->text(), QStringLiteral("Degres   Min     Sec    msec"));
        QCOMPARE(c->Label1->text(), QStringLiteral("Deg. décimaux"));
        QCOMPARE(c->Label2->text(), QStringLiteral("="));
        for (QLineEdit* edit : {c->EditDeg, c->EditMin, c->EditSec, c->EditMil, c->EditDec})
            QCOMPARE(field(edit->objectName()), edit);

        // Tab walks the fields in their order.
        c->EditDeg->setFocus();
        // Starting from the degrees field, each Tab must land on the next field in this order.
        const QList<QLineEdit*> order{c->EditMin, c->EditSec, c->EditMil, c->EditDec};
        for (QLineEdit* next : order) {
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void convertsTypedAngles_data()
    {
        QTest::addColumn<QString>("deg");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("sec");
        QTest::addColumn<QString>("mil");
        QTest::addColumn<QString>("result");
        // Worked case: 48 + 51/60 + 15/3600 = 48.854167 to six decimals; with 500 ms, 15.5/3600
        // gives 48.854306.
        QTest::newRow("Paris") << "48" << "51" << "15" << "0" << "48.854167";
        QTest::newRow("exact") << "2" << "22" << "30" << "0" << "2.375000";
        QTest::newRow("milliseconds") << "48" << "51" << "15" << "500" << "48.854306";
        // 179 + 59/60 + 59.999/3600 = 179.9999997, which at six decimals rounds up to 180.000000.
        QTest::newRow("largest rounds up") << "179" << "59" << "59" << "999" << "180.000000";
        // 0.009/3600 = 0.0000025 exactly, and the tie rounds away from zero to 0.000003.
        QTest::newRow("tie away from zero") << "0" << "0" << "0" << "9" << "0.000003";
        QTest::newRow("one second") << "0" << "0" << "1" << "0" << "0.000278";
        QTest::newRow("leading zeros") << "007" << "05" << "00" << "000" << "7.083333";
    }
    void convertsTypedAngles()
    {
        QFETCH(QString, deg);
        QFETCH(QString, min);
        QFETCH(QString, sec);
        QFETCH(QString, mil);
        QFETCH(QString, result);
        enter(deg, min, sec, mil);
        // The typed texts are kept as typed, so "007" and "000" are not reformatted.
        QCOMPARE(c->EditDec->text(), result);
        QCOMPARE(c->EditDeg->text(), deg);
        QCOMPARE(c->EditMil->text(), mil);
    }

    void resultUsesTheRegionalSeparator()
    {
        // The result's decimal separator is taken from the platform at the time of the conversion.
        f->platform.separator = u',';
        enter("48", "51", "15", "0");
        QCOMPARE(c->EditDec->text(), QStringLiteral("48,854167"));
    }

    void valueAtItsLimitIsRefused()
    {
        enter("18", "30", "0", "0");
        QCOMPARE(c->EditDec->text(), QStringLiteral("18.500000"));
        // Typing a digit that would make 180 is refused: the text, the caret at its end and the
        // result stay as they were, without a beep.
        typeKeys("0");   // 180
        QCOMPARE(c->EditDeg->text(), QStringLiteral("18"));
        QCOMPARE(c->EditDeg->cursorPosition(), 2);
        QCOMPARE(c->EditDec->text(), QStringLiteral("18.500000"));

        retype(c->EditSec, "6");
        typeKeys("0");   // 60
        QCOMPARE(c->EditSec->text(), QStringLiteral("6"));
        retype(c->EditMil, "999");
        // 18 + 30/60 + 6.999/3600 = 18.501944, so the seconds stayed 6 after the refused 60.
        QCOMPARE(c->EditDec->text(), QStringLiteral("18.501944"));
        QCOMPARE(f->platform.beeps, 0);
    }

    void emptiedFieldCountsAsZeroAndIsKept()
    {
        enter("48", "51", "15", "0");
        // An emptied field counts as zero: 48 + 15/3600 = 48.004167.
        retype(c->EditMin, "");
        QCOMPARE(c->EditMin->text(), QString());
        QCOMPARE(c->EditDec->text(), QStringLiteral("48.004167"));
        // The empty text is now the one a refused change goes back to.
        typeKeys("x");
        QCOMPARE(c->EditMin->text(), QString());
        // "6" is taken and the "0" that would make 60 is refused, so 48 + 6/60 + 15/3600 =
        // 48.104167.
        typeKeys("60");
        QCOMPARE(c->EditMin->text(), QStringLiteral("6"));
        QCOMPARE(c->EditDec->text(), QStringLiteral("48.104167"));
    }

    // A minus sign is refused like a letter: every part is a magnitude, the
    // hemisphere goes with the field the result is copied into.
    void unreadableCharactersAreRefused_data()
    {
        // Each row gives the field, its text before, the caret position and the keys that must be
        // refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::newRow("letter at the end") << "EditDeg" << "4" << 1 << "x";
        QTest::newRow("letter in front") << "EditMin" << "5" << 0 << "a";
        QTest::newRow("minus in front of digits") << "EditSec" << "5" << 0 << "-";
        QTest::newRow("minus alone") << "EditMil" << "" << 0 << "-";
        QTest::newRow("minus in front of degrees") << "EditDeg" << "12" << 0 << "-";
        QTest::newRow("blank after digits") << "EditDeg" << "12" << 2 << " ";
        QTest::newRow("point") << "EditMil" << "5" << 1 << ".";
    }
    void unreadableCharactersAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        // A non-zero result first, so an unchanged result shows the refusal was really checked.
        enter("1", "2", "3", "4");
        QLineEdit* edit = field(name);
        retype(edit, before);
        const QString result = c->EditDec->text();
        edit->setCursorPosition(caret);

        typeKeys(keys);
        QCOMPARE(edit->text(), before);
        QCOMPARE(edit->cursorPosition(), caret);
        QCOMPARE(c->EditDec->text(), result);
        QCOMPARE(f->platform.beeps, 0);
        // A refusal shows no message and makes no sound.
        QVERIFY(f->platform.messages.isEmpty());

        // The field goes on working from where it was.
        typeKeys("1");
        // The digit goes in at the caret, so the caret and the text were both kept after the
        // refusal.
        QCOMPARE(edit->text(), before.left(caret) + u'1' + before.mid(caret));
    }

    void aPlusSignOrBlankBeforeDigitsReads()
    {
        retype(c->EditDeg, "12");
        key(Qt::Key_Home);
        // A plus sign or a blank before the digits reads as the number: "+12" is 12 and " 6"
        // minutes add 0.1, giving 12.1.
        typeKeys("+");
        QCOMPARE(c->EditDeg->text(), QStringLiteral("+12"));
        QCOMPARE(c->EditDec->text(), QStringLiteral("12.000000"));
        retype(c->EditMin, "6");
        key(Qt::Key_Home);
        typeKeys(" ");
        QCOMPARE(c->EditMin->text(), QStringLiteral(" 6"));
        QCOMPARE(c->EditDec->text(), QStringLiteral("12.100000"));
        // Alone they do not read.
        retype(c->EditSec, "+");
        // "+" alone is refused, so the selected "00" it would have replaced comes back.
        QCOMPARE(c->EditSec->text(), QStringLiteral("00"));
    }

    void valuesStayBetweenShowings()
    {
        enter("48", "51", "15", "0");
        c->hide();
        // Hiding keeps the window and its texts; the menu shows that same window again.
        f->form1->menuconvert->trigger();
        QVERIFY(c->isVisible());
        QCOMPARE(c->EditDeg->text(), QStringLiteral("48"));
        QCOMPARE(c->EditDec->text(), QStringLiteral("48.854167"));
        // A refused change still goes back to the text accepted before.
        retype(c->EditSec, "1");
        typeKeys("a");
        QCOMPARE(c->EditSec->text(), QStringLiteral("1"));
    }

    void menuShowsTheConverterInFront()
    {
        c->hide();
        // With a local station the main window opens alone.
        f->form1->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*f->form1));
        f->form1->menuconvert->trigger();
        QVERIFY(c->isVisible());
        // Polls until the window manager has made the converter the active window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(c));
        QVERIFY(!c->isModal());
        // Showing it again only brings it to the front.
        QVERIFY(WindowFixture::activate(*f->form1));
        f->form1->menuconvert->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(c));
        // Counts every top-level converter window: a second menu trigger must not make another
        // one.
        int converters = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            converters += qobject_cast<TFormConv*>(window) != nullptr;
        QCOMPARE(converters, 1);
    }
};

QTEST_MAIN(ConverterTest)
#include "test_converter.moc"

// English and French on the real windows.

#include "app/WebAddresses.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/LabelUrl.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

// Builds a run of spaces. Every prefix checked below pads to 25 characters: "azimut" 6 + 19,
// "azimuth" 7 + 18, "distance" 8 + 17, "range" 5 + 20.
QString blanks(int count)
{
    return QString(count, u' ');
}

}  // namespace

// Each test gets fresh windows from init(). `w` is the main window and `f` is the fixture that
// owns the other forms and the faked platform. `w` must be fetched again after `f->restart()`.
class LanguageTest : public WindowTestCase {
    Q_OBJECT

    // Every text of the four windows that a person or another part of the
    // program can see, by where it stands.
    QMap<QString, QString> snapshot() const
    {
        // Keys take the form "window/child/kind", for example "Form1/MenuQuitter/action" or
        // "FormConv/title". A later write to the same key replaces the earlier one.
        QMap<QString, QString> texts;
        // The main window comes first, then the three forms the fixture holds, so their texts are
        // gathered by object name.
        const QList<QWidget*> windows{w, f->formInit.get(), f->formConv.get(), f->formInfo.get()};
        for (QWidget* window : windows) {
            const QString name = window->objectName();
            texts[name + QStringLiteral("/title")] = window->windowTitle();
            // findChildren searches the whole tree. Children with an empty object name all share
            // the key "window//...", so only the last one of them is kept. Only named widgets are
            // told apart.
            for (QWidget* child : window->findChildren<QWidget*>()) {
                const QString key = name + u'/' + child->objectName();
                // QLabel, QAbstractButton and QLineEdit are separate classes, so at most one of
                // these three writes "/text" for a given child.
                if (auto* label = qobject_cast<QLabel*>(child))
                    texts[key + QStringLiteral("/text")] = label->text();
                if (auto* button = qobject_cast<QAbstractButton*>(child))
                    texts[key + QStringLiteral("/text")] = button->text();
                if (auto* edit = qobject_cast<QLineEdit*>(child))
                    texts[key + QStringLiteral("/text")] = edit->text();
                if (auto* menu = qobject_cast<QMenu*>(child))
                    texts[key + QStringLiteral("/title")] = menu->title();
                // Hint and colour are recorded for every child, even those without text. A tooltip
                // or font colour changed by the switch therefore shows up as a difference.
                texts[key + QStringLiteral("/hint")] = child->toolTip();
                texts[key + QStringLiteral("/colour")] = fontColour(*child).name();
            }
            // Actions are not widgets, so they are collected apart. Menu items such as MenuQuitter
            // and MenuAPropos appear only here.
            for (QAction* action : window->findChildren<QAction*>())
                texts[name + u'/' + action->objectName() + QStringLiteral("/action")] = action->text();
        }
        // Texts that live outside any widget are added under bare keys. These are the link target,
        // the language strings kept for later writes, and the close message of the init form.
        texts[QStringLiteral("LabelUrlQuennet/Url")] = w->LabelUrlQuennet->Url();
        texts[QStringLiteral("LanguageCode")] = w->language().LanguageCode();
        texts[QStringLiteral("AzimuthPrefix")] = w->language().AzimuthPrefix();
        texts[QStringLiteral("DistancePrefix")] = w->language().DistancePrefix();
        texts[QStringLiteral("LpOnCaption")] = w->language().LpOnCaption();
        texts[QStringLiteral("LpOffCaption")] = w->language().LpOffCaption();
        texts[QStringLiteral("DdeBusyMessage")] = w->language().DdeBusyMessage();
        texts[QStringLiteral("FileOpenMessage")] = w->language().FileOpenMessage();
        texts[QStringLiteral("ConfigCreateMessage")] = w->language().ConfigCreateMessage();
        texts[QStringLiteral("LocalQraCaption")] = w->language().LocalQraCaption();
        texts[QStringLiteral("NotInitializedText")] = w->language().NotInitializedText();
        texts[QStringLiteral("InitCloseMessage")] = f->formInit->InitCloseMessage();
        // Check states are stored as "yes"/"no" so they can sit in the same string map and be
        // compared alongside the texts.
        texts[QStringLiteral("English checked")] = w->MenuEnglish->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
        texts[QStringLiteral("Francais checked")] = w->MenuFrancais->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
        return texts;
    }

    // What differs between two snapshots, for a readable failure.
    static QStringList differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
    {
        // Walks only the keys of `a`. A key missing from `b` compares against the empty string
        // that QMap::value returns by default. A key present only in `b` is never reported, so
        // callers check both directions. Each line reads, for example, `Form1/MenuQuitter/action:
        // "&Quit" / "&Quitter"`.
        QStringList out;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (b.value(it.key()) != it.value())
                out << QStringLiteral("%1: \"%2\" / \"%3\"").arg(it.key(), it.value(), b.value(it.key()));
        return out;
    }

    // Checks every French string the switch is expected to write, both in widgets and in the
    // language store, plus the checked state of the two menu items.
    void verifyFrench()
    {
        QCOMPARE(w->language().LanguageCode(), QStringLiteral("F"));
        // The two language items must act as exclusive: exactly one of them is checked.
        QVERIFY(w->MenuFrancais->isChecked() && !w->MenuEnglish->isChecked());
        // Menu captions.
        QCOMPARE(w->MenuQuitter->text(), QStringLiteral("&Quitter"));
        QCOMPARE(w->MenuListe->title(), QStringLiteral("&Mes Listes"));
        QCOMPARE(w->MenuTime->title(), QStringLiteral("&Heure"));
        QCOMPARE(w->MenuUnit->title(), QStringLiteral("&Unité"));
        QCOMPARE(w->MenuLangue->title(), QStringLiteral("&Langue"));
        QCOMPARE(w->MenuAPropos->text(), QStringLiteral("À &propos d'Orvane"));
        QCOMPARE(w->MenuAide->text(), QStringLiteral("&Aide"));
        QCOMPARE(w->menuconvert->text(), QStringLiteral("Convertir degrés"));
        // Message texts.
        QCOMPARE(w->language().ConfigCreateMessage(), QStringLiteral("Ne peut créer Orvane.ini"));
        QCOMPARE(w->language().FileOpenMessage(), QStringLiteral("Ne peut ouvrir le fichier"));
        QCOMPARE(w->language().DdeBusyMessage(), QStringLiteral("Une conversation DDE est en cours ! SVP, fermez la "
                                                   "conversation client avant de quitter !"));
        QCOMPARE(f->formInit->InitCloseMessage(),
                 QStringLiteral("Votre locator est incorrect ! Voulez-vous vraiment fermer ?"));
        // Prefixes and captions kept for later writes.
        QCOMPARE(w->language().AzimuthPrefix(), QStringLiteral("azimut") + blanks(19));
        QCOMPARE(w->language().DistancePrefix(), QStringLiteral("distance") + blanks(17));
        QCOMPARE(w->language().LpOnCaption(), QStringLiteral("LP   actif"));
        QCOMPARE(w->language().LpOffCaption(), QStringLiteral("LP   inactif"));
        QCOMPARE(w->language().LocalQraCaption(), QStringLiteral("QRA local = "));
        QCOMPARE(w->language().NotInitializedText(), QStringLiteral("non initialisé"));
        // Window caption and labels of the converter.
        QCOMPARE(f->formConv->windowTitle(), QStringLiteral("Convertir Deg/Min/Sec => Decimal"));
        // The run of spaces inside the label is part of the expected text, so it must match
        // character for character.
        QCOMPARE(f->formConv->LabelDegMinSec->text(), QStringLiteral("Degrés   Min     Sec    msec"));
        QCOMPARE(f->formConv->Label1->text(), QStringLiteral("Deg. décimaux"));
        // Labels, button, hint and check boxes of the main window.
        QCOMPARE(w->LabelAzimut->text(), QStringLiteral("Azimut = (deg)"));
        QCOMPARE(w->BitBtnRotaview->text(), QStringLiteral("Poursuite (ROTAVIEW)"));
        QCOMPARE(w->BitBtnRotaview->toolTip(),
                 QStringLiteral("Cliquez ici pour lancer le programme de pointage d'antenne ROTAVIEW"));
        QCOMPARE(w->LabelRTV->text(),
                 QStringLiteral("Si Rotaview n'est pas installé, téléchargez-le depuis ce lien :"));
        QCOMPARE(w->StaticTextRotaviewPath->text(), QStringLiteral("Chemin complet du programme Rotaview.exe"));
        QCOMPARE(w->CheckBoxLattitudeNordDX->text(), QStringLiteral("N   latitude nord"));
        QCOMPARE(w->CheckBoxLattitudeSudDX->text(), QStringLiteral("S   latitude sud"));
        QCOMPARE(w->CheckBoxLongitudeEstDX->text(), QStringLiteral("E   longitude Est"));
        QCOMPARE(w->CheckBoxLongitudeOuestDX->text(), QStringLiteral("W   longitude Ouest"));
        // The link target and its shown text both come from the French form of the download page
        // address. They are checked as equal to it, not to each other.
        QCOMPARE(w->LabelUrlQuennet->Url(), web::kPointingProgramPage.in(QStringLiteral("F")));
        QCOMPARE(w->LabelUrlQuennet->text(), web::kPointingProgramPage.in(QStringLiteral("F")));
    }

    // Mirrors verifyFrench for code "E". The link uses inEnglish() rather than in("E").
    void verifyEnglish()
    {
        QCOMPARE(w->language().LanguageCode(), QStringLiteral("E"));
        QVERIFY(w->MenuEnglish->isChecked() && !w->MenuFrancais->isChecked());
        QCOMPARE(w->MenuQuitter->text(), QStringLiteral("&Quit"));
        QCOMPARE(w->MenuListe->title(), QStringLiteral("&My Lists"));
        QCOMPARE(w->MenuTime->title(), QStringLiteral("&Time"));
        QCOMPARE(w->MenuUnit->title(), QStringLiteral("&Unit"));
        QCOMPARE(w->MenuLangue->title(), QStringLiteral("&Language"));
        QCOMPARE(w->MenuAPropos->text(), QStringLiteral("&About Orvane"));
        QCOMPARE(w->MenuAide->text(), QStringLiteral("&Help"));
        QCOMPARE(w->menuconvert->text(), QStringLiteral("Convert degrees"));
        QCOMPARE(w->language().ConfigCreateMessage(), QStringLiteral("Can't create Orvane.ini"));
        QCOMPARE(w->language().FileOpenMessage(), QStringLiteral("Can't open file"));
        QCOMPARE(w->language().DdeBusyMessage(), QStringLiteral("A DDE conversation is in progress ! Please, close the "
                                                   "client conversation before quitting !"));
        QCOMPARE(f->formInit->InitCloseMessage(),
                 QStringLiteral("Your locator is incorrect! Do you really want to close?"));
        // "azimuth" plus 18 blanks and "range" plus 20 blanks both total 25 characters, the same
        // width as the French prefixes.
        QCOMPARE(w->language().AzimuthPrefix(), QStringLiteral("azimuth") + blanks(18));
        QCOMPARE(w->language().DistancePrefix(), QStringLiteral("range") + blanks(20));
        QCOMPARE(w->language().LpOnCaption(), QStringLiteral("LP   On"));
        QCOMPARE(w->language().LpOffCaption(), QStringLiteral("LP   Off"));
        QCOMPARE(w->language().LocalQraCaption(), QStringLiteral("Local QRA = "));
        QCOMPARE(w->language().NotInitializedText(), QStringLiteral("not initialized"));
        QCOMPARE(f->formConv->windowTitle(), QStringLiteral("Convert Deg/Min/Sec => Decimal"));
        QCOMPARE(f->formConv->LabelDegMinSec->text(), QStringLiteral("Degree   Min     Sec     msec"));
        QCOMPARE(f->formConv->Label1->text(), QStringLiteral("Decimal deg."));
        QCOMPARE(w->LabelAzimut->text(), QStringLiteral("Azimuth = (deg)"));
        QCOMPARE(w->BitBtnRotaview->text(), QStringLiteral("Run tracking (ROTAVIEW)"));
        QCOMPARE(w->BitBtnRotaview->toolTip(),
                 QStringLiteral("Click here to run antenna pointing program ROTAVIEW"));
        QCOMPARE(w->LabelRTV->text(),
                 QStringLiteral("If Rotaview is not installed, please download it from this link :"));
        QCOMPARE(w->StaticTextRotaviewPath->text(), QStringLiteral("Full path of the program Rotaview.exe"));
        QCOMPARE(w->CheckBoxLattitudeNordDX->text(), QStringLiteral("N   north latitude"));
        QCOMPARE(w->CheckBoxLattitudeSudDX->text(), QStringLiteral("S   south latitude"));
        QCOMPARE(w->CheckBoxLongitudeEstDX->text(), QStringLiteral("E   east longitude"));
        QCOMPARE(w->CheckBoxLongitudeOuestDX->text(), QStringLiteral("W   west longitude"));
        QCOMPARE(w->LabelUrlQuennet->Url(), web::kPointingProgramPage.inEnglish());
        QCOMPARE(w->LabelUrlQuennet->text(), web::kPointingProgramPage.inEnglish());
    }

    // A local station as the settings file gives it.
    void setLocalStation()
    {
        // Locator, latitude and longitude are applied in three calls, one field each. The position
        // 48.8541667 / 2.2916667 later shows as "N48.854 / E2.292", rounded to three decimals.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        w->localStation().apply({.latitude = 48.8541667L});
        w->localStation().apply({.longitude = 2.2916667L});
    }

private slots:
    // QtTest runs init before every test slot, so no test sees texts or state left by another.
    void init()
    {
        createWindows();
    }
    // After start the program is in English. Then French and back again, each side checked in
    // full.
    void theMenuSwitchesBothWays()
    {
        QVERIFY(f->start());
        verifyEnglish();
        w->MenuFrancais->trigger();
        verifyFrench();
        w->MenuEnglish->trigger();
        verifyEnglish();
    }

    // Alt and a letter reach every item of the menu bar, in either language,
    // each by a letter of its own; "?" is reached by F1 and its own menu.
    void everyMenuBarItemHasAnAccessKeyOfItsOwn()
    {
        QVERIFY(f->start());
        // Runs the same check once per language, with the set of letters emptied for each.
        for (QAction* language : {w->MenuEnglish, w->MenuFrancais}) {
            language->trigger();
            QSet<QChar> letters;
            for (QAction* item : w->MainMenu1->actions()) {
                // The "?" menu is skipped because it is reached by F1 rather than by a letter.
                if (item == w->MenuHelp->menuAction())
                    continue;
                const QString text = item->text();
                // The access letter is the character after the first '&'. For example, "&Mes
                // Listes" gives 'M'.
                const qsizetype amp = text.indexOf(u'&');
                // Fails when there is no '&' or when the '&' is the last character, so there would
                // be no letter after it.
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                // The letter is uppercased, so "&m" and "&M" count as the same key and would
                // clash.
                const QChar letter = text.at(amp + 1).toUpper();
                QVERIFY2(!letters.contains(letter), qPrintable(text));
                letters.insert(letter);
            }
        }
    }

    void theSwitchTouchesNothingElse()
    {
        QVERIFY(f->start());
        // Three snapshots are taken: English, French, and French chosen a second time.
        const QMap<QString, QString> english = snapshot();
        w->MenuFrancais->trigger();
        const QMap<QString, QString> french = snapshot();
        // Choosing the active language again changes nothing.
        w->MenuFrancais->trigger();
        // Triggering the language that is already active must leave every recorded text as it was.
        QCOMPARE(differences(french, snapshot()), QStringList());

        // The value fields keep the prefix they were written with.
        QCOMPARE(french.value("Form1/EditAzimut/text"), english.value("Form1/EditAzimut/text"));
        // The distance field still holds the English prefix alone, padded to 25 characters.
        QCOMPARE(french.value("Form1/EditDistance/text"), QStringLiteral("range") + blanks(20));

        // Back in English every text is as it was.
        w->MenuEnglish->trigger();
        const QMap<QString, QString> back = snapshot();
        // Compared in both directions, because differences() only walks the keys of its first map.
        QCOMPARE(differences(english, back), QStringList());
        QCOMPARE(differences(back, english), QStringList());
        // The snapshots see every kind of target the switch writes.
        QCOMPARE(french.value("Form1/MenuQuitter/action"), QStringLiteral("&Quitter"));
        QCOMPARE(french.value("Form1/MenuUnit/title"), QStringLiteral("&Unité"));
        QCOMPARE(french.value("FormConv/title"), QStringLiteral("Convertir Deg/Min/Sec => Decimal"));
        QCOMPARE(french.value("Form1/BitBtnRotaview/hint"),
                 QStringLiteral("Cliquez ici pour lancer le programme de pointage d'antenne ROTAVIEW"));
        QCOMPARE(french.value("InitCloseMessage"),
                 QStringLiteral("Votre locator est incorrect ! Voulez-vous vraiment fermer ?"));
        // The path panel's buttons speak the language of the window.
        QCOMPARE(french.value("Form1/ButtonAnnuler/text"), QStringLiteral("Annuler"));
        QCOMPARE(english.value("Form1/ButtonAnnuler/text"), QStringLiteral("Cancel"));
        QCOMPARE(french.value("Form1/ButtonParcourirRotaview/text"), QStringLiteral("Parcourir"));
        QCOMPARE(english.value("Form1/ButtonParcourirRotaview/text"), QStringLiteral("Browse"));

        // What the two languages share.
        QCOMPARE(french.value("Form1/MenuInit/action"), QStringLiteral("&Init"));
        QCOMPARE(french.value("Form1/MenuRotaview/action"), QStringLiteral("&Rotaview"));
        QCOMPARE(french.value("Form1/LabelDistance/text"), QStringLiteral("QRB = (km)"));
        QCOMPARE(french.value("Form1/BitBtnLP/hint"), QStringLiteral("Long pass"));
        QCOMPARE(french.value("FormInit/title"), QStringLiteral("Orvane - Initialisation"));
        QCOMPARE(french.value("FormInfo/title"), QStringLiteral("Info"));
    }

    void valueFieldsTakeTheNewPrefixAtTheirNextWrite()
    {
        // The locator is set before start, so the azimuth field gets a value ("0") when the
        // program starts.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        // The English prefix is 7 characters plus 18 blanks, followed by the value "0".
        const QString englishAzimuth = QStringLiteral("azimuth") + blanks(18) + u'0';
        QCOMPARE(w->EditAzimut->text(), englishAzimuth);
        w->MenuFrancais->trigger();
        // Right after the switch, both fields still hold their English content.
        QCOMPARE(w->EditAzimut->text(), englishAzimuth);
        QCOMPARE(w->EditDistance->text(), QStringLiteral("range") + blanks(20));

        // A fresh write takes the French prefix: "azimut" plus 19 blanks, then "12". Blanking the
        // distance leaves "distance" plus 17 blanks.
        w->ShowAzimuth(QStringLiteral("12"));
        w->BlankDistance();
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimut") + blanks(19) + QStringLiteral("12"));
        QCOMPARE(w->EditDistance->text(), QStringLiteral("distance") + blanks(17));
    }

    void startingInFrenchFromTheSettingsFile()
    {
        // Settings lines end with CR LF. The file asks for French and gives a locator, so the beam
        // panel has a value to show.
        f->writeSettings("[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=JN18DU\r\n");
        f->restart();
        // `w` is fetched again from the fixture after the restart.
        w = f->form1.get();
        // Before the first activation the beam panel is French already; the
        // rest still has its design texts.
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimut") + blanks(19) + u'0');
        QCOMPARE(w->EditDistance->text(), QStringLiteral("distance") + blanks(17));
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   inactif"));
        QCOMPARE(w->MenuQuitter->text(), QStringLiteral("&Quit"));

        QVERIFY(f->start());
        verifyFrench();
        // The status label combines the French caption with the locator and the position rounded
        // to three decimals.
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("QRA local = JN18DU / N48.854 / E2.292"));

        // Every activation of the main window applies the language again.
        w->MenuQuitter->setText(QStringLiteral("x"));
        // Activating the converter first makes the next activation of the main window a real
        // change of active window.
        f->formConv->showInFront();
        QVERIFY(WindowFixture::activate(*f->formConv));
        QVERIFY(WindowFixture::activate(*w));
        QCOMPARE(w->MenuQuitter->text(), QStringLiteral("&Quitter"));
    }

    // The LP caption is written when the button is pressed. A language switch alone leaves it
    // alone.
    void longPathButtonTakesTheNewCaptionAtItsNextPress()
    {
        QVERIFY(f->start());
        test::clickOn(*w->BitBtnLP);
        QVERIFY(w->LongPathOn());
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   On"));
        w->MenuFrancais->trigger();
        // After the switch the caption is still the English "LP   On" and long path is still on.
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   On"));
        QVERIFY(w->LongPathOn());
        test::clickOn(*w->BitBtnLP);
        QVERIFY(!w->LongPathOn());
        // The next two presses write French captions: off gives "LP   inactif", on gives "LP
        // actif".
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   inactif"));
        test::clickOn(*w->BitBtnLP);
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   actif"));
    }

    // A field holding the old prefix alone holds a value in the new
    // language's eyes: the long-path button turns and shows the beam.
    void oldPrefixAloneCountsAsAValueForTheLongPathButton()
    {
        setLocalStation();
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        // Typing a DX locator makes the program work out a beam from the local station. The
        // positive distance shows that a beam exists.
        test::clickOn(*w->EditDXLocator);
        test::typeKeys(*w, QStringLiteral("jn33aa"));
        const long double azimuth = w->beam().BeamAzimuth();
        const long double distance = w->beam().BeamDistance();
        QVERIFY(distance > 0.0L);
        // A blank typed after the azimuth leaves the word alone; the beam
        // stays in force.
        test::clickOn(*w->EditAzimut);
        // End followed by a space turns the field into the English prefix alone, with no number,
        // yet the computed azimuth is unchanged.
        test::pressKey(*w, Qt::Key_End);
        test::typeKeys(*w, QStringLiteral(" "));
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimuth") + blanks(18));
        QCOMPARE(w->beam().BeamAzimuth(), azimuth);

        // After the switch, the field holds a prefix that the French side did not write.
        w->MenuFrancais->trigger();
        test::clickOn(*w->BitBtnLP);
        // JN18DU to JN33AA worked out apart from the program (spherical
        // bearing and law of cosines on the 40003.2 km great circle): short
        // path 154.546 degrees and 709.804 km, so the long path is 334.546
        // degrees and 39293.396 km.
        QVERIFY(qAbs(w->beam().BeamAzimuth() - 334.546L) < 0.001L);
        // Shown values are rounded to one decimal: 334.5 and 39293.4, each after its 25-character
        // French prefix.
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimut") + blanks(19) + QStringLiteral("334.5"));
        QVERIFY(qAbs(w->beam().BeamDistance() - 39293.396L) < 0.001L);
        QCOMPARE(w->EditDistance->text(), QStringLiteral("distance") + blanks(17) + QStringLiteral("39293.4"));
    }

    // Typing after the old prefix is refused once with a beep; the field is
    // then the new prefix alone and takes the next key.
    void typingAfterTheOldPrefixIsRefusedOnce()
    {
        setLocalStation();
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        test::clickOn(*w->EditAzimut);
        test::pressKey(*w, Qt::Key_End);
        // Backspace at the end removes the value, leaving the English prefix alone in the field.
        test::pressKey(*w, Qt::Key_Backspace);
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimuth") + blanks(18));

        w->MenuFrancais->trigger();
        // The beep count before the keystroke is saved, so only beeps caused here are counted.
        const int beeps = f->platform.beeps;
        test::pressKey(*w, Qt::Key_End);
        // The first key is refused with one beep, and the field is rewritten as the French prefix
        // alone.
        test::typeKeys(*w, QStringLiteral("4"));
        QCOMPARE(f->platform.beeps, beeps + 1);
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimut") + blanks(19));
        // The second key is accepted without a beep and becomes the azimuth value 4.
        test::typeKeys(*w, QStringLiteral("4"));
        QCOMPARE(f->platform.beeps, beeps + 1);
        QCOMPARE(w->EditAzimut->text(), QStringLiteral("azimut") + blanks(19) + u'4');
        QCOMPARE(w->beam().BeamAzimuth(), 4.0L);
    }

    void statusLabelFollowsTheLanguage()
    {
        setLocalStation();
        QVERIFY(f->start());
        // The label shows the caption, then the locator and the position rounded to three
        // decimals.
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18DU / N48.854 / E2.292"));
        w->MenuFrancais->trigger();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("QRA local = JN18DU / N48.854 / E2.292"));
        // With a local station, the label is black.
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::black));
        w->MenuEnglish->trigger();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18DU / N48.854 / E2.292"));

        // Without a local station: the French words, in red.
        w->localStation().apply({.locator = QString()});
        w->MenuFrancais->trigger();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("QRA local = non initialisé"));
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::red));
        w->MenuEnglish->trigger();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = not initialized"));
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::red));
    }

    void statusLabelKeepsWhatFollowsTheCaption()
    {
        // Only the words before the locator change: the coordinates stay as
        // they were written, whatever the position holds now.
        setLocalStation();
        QVERIFY(f->start());
        // The latitude is changed to 10 after start, but the label keeps 48.854. The switch
        // replaces only the caption in front of the locator.
        w->localStation().apply({.latitude = 10.0L});
        w->MenuFrancais->trigger();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("QRA local = JN18DU / N48.854 / E2.292"));
    }
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"

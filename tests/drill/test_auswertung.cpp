// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QAccessible>
#include <QMessageBox>
#include <QTest>

#include "fenster/auswertung.h"
#include "programmfenster.h"
#include "sheet/malflaeche.h"
#include "sheet/realtext.h"

namespace {

// Four questions of the start list 1, 2, each with its type draw.
const QList<int> frageA = frage2100;           // "Wie viel sind 70 % von 3 000 ?", 2100
// The leading number is the type draw: 0 takes the first entry of the start list, so this is a
// type 1 question. The right answer is 5 * 40 / 100 = 2.
const QList<int> frageB = {0, 3, 2, 4, 0};     // "Wie viel sind 5 % von 40 ?", 2
// The leading 1 takes the second entry of the start list, type 2. The new price is 500 - 500 * 20
// / 100 = 400.
const QList<int> frageC = {1, 4, 1, 1, 1, 1};  // a price of 500 € cut by 20 %, 400
// Type 1 again, with 20 * 2 / 100 = 0.4 as the answer, so the review has to show a decimal comma.
const QList<int> frageD = {0, 1, 1, 1, 1};     // "Wie viel sind 20 % von 2 ?"

// Calls the timer's handler directly instead of waiting for the timer. This does not move
// `jetzt_`, so a test that checks seconds has to advance that clock itself.
void ticke(int mal) {
  for (int i = 0; i < mal; ++i) {
    Form1->Timer1Timer();
  }
}

// Reads the running window's record through a reference. A caller that needs the entries after a
// new test has begun must copy them first, as the practice test does.
const QList<Eintrag>& eintraege() {
  return Form1->mitschrift().protokoll().eintraege;
}

// The cell must exist: `item` gives null for an unfilled one, and the result is used unchecked.
QString zelle(Auswertung* fenster, int zeile, int spalte) {
  return fenster->tb_aufgaben->item(zeile, spalte)->text();
}

// Opens the review with F2 as a pupil would, runs `waehrenddessen` in it and closes it with the
// given key (Esc, or F for "Fehler üben" by its mnemonic).
void inAuswertung(const std::function<void(Auswertung*)>& waehrenddessen,
                  QKeyCombination schliessen = QKeyCombination(Qt::Key_Escape)) {
  // Proves that the callback ran. Without it, an F2 that opens nothing would pass, because the
  // checks inside would simply not happen.
  bool gesehen = false;
  // Must be set up before F2 is sent: the key press returns only after the review has closed, so
  // the work inside it has to be waiting already. A failing QVERIFY in here leaves just this
  // lambda, not the test.
  beiModalemFenster([&](QWidget* modal) {
    auto* fenster = qobject_cast<Auswertung*>(modal);
    QVERIFY(fenster != nullptr);
    gesehen = true;
    waehrenddessen(fenster);
    // `Qt::Key_unknown` stands for "send no key", for a callback that closes the window itself.
    if (schliessen.key() == Qt::Key_unknown) {
      return;  // the caller closed it
    }
    QTest::keyClick(fenster->focusWidget(), schliessen.key(), schliessen.keyboardModifiers());
    if (schliessen.keyboardModifiers() == Qt::AltModifier) {
      // A mnemonic clicks after a short animation.
      (void)QTest::qWaitFor([fenster] { return !fenster->isVisible(); });
    }
  });
  // Goes to whichever widget has the focus, so F2 has to work from the answer field as well as
  // from the buttons.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QVERIFY(gesehen);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // A desktop gives the activation back to the main window; the offscreen platform does not.
  Form1->activateWindow();
  // `enter()` and F2 depend on the focus, and Qt reports no focus widget while none of the
  // application's windows is active. Without this wait the next key could have no target.
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

}  // namespace

// The record the drill keeps, the review window that shows it, and practising the mistakes.
class TestAuswertung : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each test function and before each data row, so a row starts with a new
  // window and the clock at 0.
  void init();
  // Runs after a failed row as well. The window goes while the test object still lives, so the
  // clock lambda that holds `this` never outlives `jetzt_`.
  void cleanup() { fenster_.reset(); }

  // A slot ending in `_data` fills the table for its namesake, which then runs once per row.
  void protokollJeUebergang_data();
  void protokollJeUebergang();
  void auswertungNachGemischtemTest();
  void tastenImTest();
  void kleinesFenster();
  void blattWieImLoesungsfenster();
  void nichtNachspielbarZeigtKeinBlatt();
  void fehlerUebenFragtDieFehlerZuerst();
  void ohneFehlerNichtsZuUeben_data();
  void ohneFehlerNichtsZuUeben();
  void uhrLaeuftWeiterUndTestEndetUnterDerAuswertung();
  void offeneFrageVerraetNichts_data();
  void offeneFrageVerraetNichts();
  void fehlerUebenImLaufendenTestFragt_data();
  void fehlerUebenImLaufendenTestFragt();
  void schliessenLaesstDenTestWieErWar_data();
  void schliessenLaesstDenTestWieErWar();

 private:
  // The mixed test: A right, B wrong, C skipped, D unreadable and then open when time runs out.
  void gemischterTest();

  std::unique_ptr<Programmfenster> fenster_;
  // The recorder's clock in milliseconds. It moves only when a test adds to it.
  qint64 jetzt_ = 0;
};

void TestAuswertung::init() {
  fenster_ = std::make_unique<Programmfenster>();
  jetzt_ = 0;
  // Replaces the real clock, so times in the record are exact: 8000 added before an answer shows
  // as "8 s". It is set after the window is built because it is stored in that window's recorder.
  Form1->mitschrift().setzeUhr([this] { return jetzt_; });
}

// Each jump of the clock stands before the step that stops a question's time, which gives A 8 s, B
// 21 s, C 4 s and D 30 s. The four sets of draws are queued in the order in which the questions
// come up.
void TestAuswertung::gemischterTest() {
  fenster_->skript->dazu(frageA + frageB + frageC + frageD);
  enter();  // Start
  jetzt_ += 8000;
  tippe(QStringLiteral("2100"));
  // The first Enter has the answer judged, the second goes on to the next question.
  enter();
  enter();
  jetzt_ += 21000;
  tippe(QStringLiteral("3"));
  enter();
  enter();
  jetzt_ += 4000;
  // Clicked, because Enter would press OK with an empty field; that counts as unreadable and keeps
  // the question on screen.
  Form1->bt_next->click();  // C left with "weiter"
  // An unreadable input gives no verdict, so D stays open, its text is not recorded and it is not
  // counted.
  tippe(QStringLiteral("abc"));
  enter();
  // Has to come before the ticks: the time-out is what gives the open question its time.
  jetzt_ += 30000;
  // 179 ticks use up a test of five minutes: at the timer's interval of 1666 ms they stand for
  // about 298 s.
  ticke(179);
}

// Steps: "weiter", "ok <text>", "ende" (the time runs out), "neu" (5 minutes from the menu).
void TestAuswertung::protokollJeUebergang_data() {
  QTest::addColumn<QStringList>("schritte");
  QTest::addColumn<QList<int>>("bewertungen");  // Bewertung per entry
  QTest::addColumn<QStringList>("antworten");
  QTest::addColumn<QList<int>>("nummern");

  const int offen = int(Bewertung::offen);
  const int richtig = int(Bewertung::richtig);
  const int falsch = int(Bewertung::falsch);
  const int ueber = int(Bewertung::uebersprungen);
  QTest::newRow("gezeigt") << QStringList{"weiter"} << QList<int>{offen} << QStringList{""}
                           << QList<int>{1};
  // The same question is used in every row, so 2100 is the one right value and a row differs only
  // in its steps.
  QTest::newRow("richtig") << QStringList{"weiter", "ok 2100"} << QList<int>{richtig}
                           << QStringList{"2100"} << QList<int>{1};
  // The answer is kept as typed, with its point. Read as 2 or as 2000, it is not 2100.
  QTest::newRow("falsch") << QStringList{"weiter", "ok 2.000"} << QList<int>{falsch}
                          << QStringList{"2.000"} << QList<int>{1};
  // "2100 %" is unreadable and leaves the entry open for another try. The second step has two
  // blanks after "ok": one belongs to the step, the other to the answer, which is recorded with
  // its blanks.
  QTest::newRow("unlesbar, dann richtig")
      << QStringList{"weiter", "ok 2100 %", "ok  2100,0 "} << QList<int>{richtig}
      << QStringList{" 2100,0 "} << QList<int>{1};
  // The unreadable text leaves no trace: the entry is skipped with an empty answer, just as if
  // nothing had been typed.
  QTest::newRow("unlesbar, dann weiter")
      << QStringList{"weiter", "ok abc", "weiter"} << QList<int>{ueber, offen}
      << QStringList{"", ""} << QList<int>{1, 2};
  // "weiter" after a verdict must not turn the judged entry into a skipped one. The two questions
  // after it are left unanswered and become skipped, and the last one stays open.
  QTest::newRow("nach dem Urteil weiter")
      << QStringList{"weiter", "ok 1", "weiter", "weiter", "weiter"}
      << QList<int>{falsch, ueber, ueber, offen} << QStringList{"1", "", "", ""}
      << QList<int>{1, 2, 3, 4};
  QTest::newRow("offen bei Zeitablauf")
      << QStringList{"weiter", "ok 2100", "weiter", "ende"} << QList<int>{richtig, offen}
      << QStringList{"2100", ""} << QList<int>{1, 2};
  // The time-out must not reopen or change a question that has been judged already.
  QTest::newRow("Zeitablauf nach dem Urteil")
      << QStringList{"weiter", "ok 7", "ende"} << QList<int>{falsch} << QStringList{"7"}
      << QList<int>{1};
  // Choosing a length from the menu empties the record at once, not just at the next start.
  QTest::newRow("neuer Test") << QStringList{"weiter", "ok 2100", "weiter", "neu"} << QList<int>{}
                              << QStringList{} << QList<int>{};
  // Numbering begins at 1 again, and nothing of the earlier wrong answer is left.
  QTest::newRow("neuer Test, dann Start") << QStringList{"weiter", "ok 5", "neu", "weiter"}
                                          << QList<int>{offen} << QStringList{""} << QList<int>{1};
}

void TestAuswertung::protokollJeUebergang() {
  QFETCH(QStringList, schritte);
  QFETCH(QList<int>, bewertungen);
  QFETCH(QStringList, antworten);
  QFETCH(QList<int>, nummern);

  // Questions shown since the last new test; the record must hold exactly one entry for each of
  // them.
  int gezeigt = 0;
  for (const QString& schritt : schritte) {
    // Time passes at each step, so a recorded time comes from a moving clock.
    jetzt_ += 1500;
    if (schritt == "weiter") {
      // The draws are queued just before they are needed. After "neu" nothing unused is left over
      // that could shift the next question.
      fenster_->skript->dazu(frage2100);
      Form1->bt_next->click();
      ++gezeigt;
    } else if (schritt.startsWith("ok ")) {
      // `mid(3)` cuts off "ok " and nothing more, so blanks in the answer survive.
      tippe(schritt.mid(3));
      Form1->Bt_ok->click();
    } else if (schritt == "ende") {
      ticke(179);
    } else {
      // Any step not named above ends up here; the table uses just "neu".
      Form1->N5Minuten1->trigger();
      gezeigt = 0;
    }
  }
  const QList<Eintrag>& liste = eintraege();
  // Must stand before the loop: a failed QCOMPARE leaves the test, so `at(i)` cannot run past the
  // end of either list.
  QCOMPARE(liste.size(), bewertungen.size());
  QCOMPARE(liste.size(), gezeigt);
  for (int i = 0; i < liste.size(); ++i) {
    const Eintrag& e = liste.at(i);
    QCOMPARE(int(e.bewertung), bewertungen.at(i));
    QCOMPARE(e.antwort, antworten.at(i));
    QCOMPARE(e.nummer, nummern.at(i));
    QCOMPARE(e.typ, 1);
    QCOMPARE(e.frage, QStringLiteral("Wie viel sind 70 % von 3 000 ?"));
    // QCOMPARE needs the same type on both sides, hence the cast and the `L` suffix.
    QCOMPARE(static_cast<long double>(e.sollWert), 2100.0L);
    // Each pair is the bound of a draw and the number drawn. The first, 0 of 2, is the choice
    // between the two types. The extra parentheses keep the macro from splitting the list at its
    // commas.
    QCOMPARE(e.zuege, (Zuege{{2, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}}));
    // Judged or left questions have their time; the open one only once the time ran out.
    const bool hatZeit = e.bewertung != Bewertung::offen || schritte.last() == "ende";
    // A negative `millisekunden` means that no time has been taken yet.
    QCOMPARE(e.millisekunden >= 0, hatZeit);
  }
  const Testprotokoll& protokoll = Form1->mitschrift().protokoll();
  QCOMPARE(protokoll.richtige(), Form1->lb_richtigTag);
  // `frageNr` rises when a question is judged or skipped, not when it is shown, so it is one ahead
  // of the count. After one verdict it is 2, and an open question leaves it there.
  QCOMPARE(protokoll.gezaehlte(), Form1->frageNr - 1);
  QCOMPARE(protokoll.zeitAbgelaufen, schritte.last() == "ende");
}

void TestAuswertung::auswertungNachGemischtemTest() {
  gemischterTest();
  // Four questions were shown, but D is still open and does not count.
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 3"));
  // The menu is checked by position: the review has to be its third entry.
  QCOMPARE(Form1->MainMenu1->actions().value(2), Form1->Auswertung1);
  QCOMPARE(Form1->Auswertung1->text(), QStringLiteral("Auswertung (F2)"));

  inAuswertung([](Auswertung* fenster) {
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Auswertung"));
    // The score as the headline, the rest below it; a screen reader hears all of it.
    QCOMPARE(fenster->lb_ergebnis->text(), QStringLiteral("1 von 3 richtig – 33 %"));
    // `pixelSize()` gives -1 for a font set in points, so the headline's size must be set in
    // pixels for this to hold.
    QVERIFY(fenster->lb_ergebnis->font().pixelSize() >
            fenster->lb_zusammenfassung->font().pixelSize());
    // 1 of 3 is 33.3 %, shown as 33 %. Type 1 counts A and B but not the open D, hence 1 of 2;
    // type 2 has just the skipped C.
    QCOMPARE(fenster->lb_zusammenfassung->text(),
             QStringLiteral("Die Zeit ist abgelaufen\nTestlänge: 5 Minuten\nProzentwert: 1 von 2 "
                            "richtig\nProzentwert mit Preisänderung: 0 von 1 richtig"));
    // The same facts as the two labels, but as one run of sentences with the end of the test
    // first.
    QCOMPARE(
        fenster->accessibleDescription(),
        QStringLiteral("Die Zeit ist abgelaufen. 1 von 3 richtig (33 %). Testlänge: 5 Minuten. "
                       "Prozentwert: 1 von 2 richtig. Prozentwert mit Preisänderung: 0 von 1 "
                       "richtig"));

    QTableWidget* tabelle = fenster->tb_aufgaben;
    QCOMPARE(tabelle->rowCount(), 4);
    QStringList kopf;
    for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte) {
      kopf.append(tabelle->horizontalHeaderItem(spalte)->text());
    }
    QCOMPARE(kopf, (QStringList{"Nr.", "Aufgabe", "deine Antwort", "richtig wäre", "Bewertung",
                                "Zeit", "Hinweis"}));
    // The first six columns; the hint column is checked on its own below. A dash stands for a
    // missing answer, also for D, where "abc" was typed. C's question is taken from the record
    // here, and its beginning is checked after the loop.
    const QList<QStringList> zeilen = {
        {"1", "Wie viel sind 70 % von 3 000 ?", "2100", "2100", "richtig", "8 s"},
        {"2", "Wie viel sind 5 % von 40 ?", "3", "2", "falsch", "21 s"},
        {"3", eintraege().at(2).frage, "–", "400", "übersprungen", "4 s"},
        {"4", "Wie viel sind 20 % von 2 ?", "–", "0,4", "offen, Zeit abgelaufen", "30 s"},
    };
    for (int zeile = 0; zeile < 4; ++zeile) {
      for (int spalte = 0; spalte < 6; ++spalte) {
        QCOMPARE(zelle(fenster, zeile, spalte), zeilen[zeile][spalte]);
      }
      // 3 for 5 % of 40 gives no mistake away: no hint, never a guess.
      QCOMPARE(zelle(fenster, zeile, Auswertung::spHinweis), QString());
    }
    QVERIFY(zelle(fenster, 2, 1).startsWith("Ein Preis von 500€ wurde um 20 % gesenkt."));
    // Marked by colour and, in the verdict column, by text; right rows keep the plain look.
    QCOMPARE(tabelle->item(0, 0)->background().style(), Qt::NoBrush);
    // The column with the right answer stands for the row here: wrong, skipped and open rows are
    // all coloured.
    for (int zeile = 1; zeile < 4; ++zeile) {
      QVERIFY(tabelle->item(zeile, 3)->background().style() != Qt::NoBrush);
    }
    // Wrong and skipped must also differ from each other, not just from a right row.
    QVERIFY(tabelle->item(1, 0)->background() != tabelle->item(2, 0)->background());

    // A screen reader reads each cell with its column.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(tabelle);
    // The null check comes first, since `&&` stops there and the second call would crash on a null
    // interface.
    QVERIFY(zugang != nullptr && zugang->tableInterface() != nullptr);
    QCOMPARE(zugang->tableInterface()->cellAt(1, 4)->text(QAccessible::Name),
             QStringLiteral("Bewertung: falsch"));
    // The cell is empty on screen, but an empty name would leave a screen reader silent, so it
    // says that there is no hint.
    QCOMPARE(zugang->tableInterface()->cellAt(1, Auswertung::spHinweis)->text(QAccessible::Name),
             QStringLiteral("kein Hinweis"));
    QCOMPARE(zugang->tableInterface()->cellAt(1, 2)->text(QAccessible::Name),
             QStringLiteral("deine Antwort: 3"));
    // Where the focus lands, the whole row, verdict first.
    QCOMPARE(zugang->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
             QStringLiteral("falsch: Aufgabe 2, Wie viel sind 5 % von 40 ?, deine Antwort: 3, "
                            "richtig wäre: 2, Zeit: 21 s"));

    // The first mistake is selected, with its question above the sheet.
    QCOMPARE(tabelle->currentRow(), 1);
    // The arrow keys work from the start only if the table has the focus when the window opens.
    QVERIFY(tabelle->hasFocus());
    QCOMPARE(fenster->lb_aufgabe->text(), QStringLiteral("Aufgabe 2: Wie viel sind 5 % von 40 ?"));
    QTest::keyClick(tabelle, Qt::Key_Down);
    QCOMPARE(tabelle->currentRow(), 2);
    QVERIFY(fenster->lb_aufgabe->text().startsWith("Aufgabe 3: Ein Preis"));
    QVERIFY(fenster->bt_fehlerUeben->isEnabled());
    // As the default button it is what Enter presses, even while the focus is in the table.
    QVERIFY(fenster->bt_schliessen->isDefault());
    // Looks at every named child, so a control added later without an accessible name fails here.
    // Widgets without an object name, or with Qt's own "qt_" prefix, are left out.
    for (QWidget* control : fenster->findChildren<QWidget*>()) {
      if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                      ->text(QAccessible::Name)
                      .trimmed()
                      .isEmpty(),
                 qPrintable(control->objectName()));
      }
    }
  });
  // The end of the test names the review for a screen reader; the text on screen stays.
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Die Zeit ist abgelaufen."));
  QVERIFY(Form1->Memo1->accessibleDescription().contains("F2"));
  // A new test has nothing to review yet, so the hint at F2 must go with the old result.
  Form1->N10Minuten1->trigger();
  QVERIFY(Form1->Memo1->accessibleDescription().isEmpty());
}

// Home and End reach the ends of a long test, F3 and Shift+F3 the mistakes in turn.
void TestAuswertung::tastenImTest() {
  gemischterTest();  // rows: right, wrong, skipped, open at time-out
  inAuswertung([](Auswertung* fenster) {
    QTableWidget* tabelle = fenster->tb_aufgaben;
    QCOMPARE(tabelle->currentRow(), 1);
    // One chain of steps: each key starts from the row the one before it reached. From row 3, F3
    // wraps past the right answer in row 0 to row 1, and from there Shift+F3 wraps back to row 3.
    const QList<std::pair<QKeyCombination, int>> schritte = {
        {QKeyCombination(Qt::Key_End), 3},
        {QKeyCombination(Qt::Key_Home), 0},
        {QKeyCombination(Qt::Key_F3), 1},
        {QKeyCombination(Qt::Key_F3), 2},
        {QKeyCombination(Qt::Key_F3), 3},
        {QKeyCombination(Qt::Key_F3), 1},  // round again, past the right one
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), 3},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), 2},
    };
    for (const auto& [taste, zeile] : schritte) {
      QTest::keyClick(tabelle, taste.key(), taste.keyboardModifiers());
      QCOMPARE(tabelle->currentRow(), zeile);
      // Rows count from 0 and questions from 1, so row 3 must show "Aufgabe 4:".
      QVERIFY(fenster->lb_aufgabe->text().startsWith(QStringLiteral("Aufgabe %1:").arg(zeile + 1)));
    }
  });
}

// Made small, the window keeps a usable table beside the sheet.
void TestAuswertung::kleinesFenster() {
  gemischterTest();
  inAuswertung([](Auswertung* fenster) {
    // Asks for less than the window allows; Qt raises the request to the minimum size, and the
    // checks below measure what is left.
    fenster->resize(200, 200);
    QVERIFY(fenster->tb_aufgaben->width() >= 440);
    QVERIFY(fenster->height() >= 440);
    QVERIFY(fenster->tb_aufgaben->columnWidth(Auswertung::spAufgabe) > 50);
  });
}

void TestAuswertung::blattWieImLoesungsfenster() {
  // The draws for C are queued along with A's, because leaving A brings C up at once.
  fenster_->skript->dazu(frageA + frageC);
  enter();
  enter();  // unreadable: nothing typed
  Form1->bt_next->click();
  tippe(QStringLiteral("1"));
  enter();
  // Taken while C is the current question in the solution window. The QImage keeps its content,
  // whatever is painted there later.
  const QImage imLoesungsfenster = Fm_loesung->Image1->canvas().bild();
  inAuswertung([&imLoesungsfenster](Auswertung* fenster) {
    // A was skipped and C is wrong; the first of the two is chosen when the window opens.
    QCOMPARE(fenster->tb_aufgaben->currentRow(), 0);  // the skipped one
    fenster->tb_aufgaben->setCurrentCell(1, 0);
    // Compared pixel by pixel, so both windows have to paint the solution in the same size, font
    // and resolution.
    QCOMPARE(fenster->im_loesung->canvas().bild(), imLoesungsfenster);
    // In words too, for a screen reader.
    QCOMPARE(fenster->im_loesung->accessibleDescription(), Fm_loesung->blatt().inWorten());
    QVERIFY(fenster->im_loesung->accessibleDescription().startsWith("100 % entspricht 500 €\n"));
    fenster->tb_aufgaben->setCurrentCell(0, 0);
    // Guards against a sheet that stays the same whichever row is chosen.
    QVERIFY(fenster->im_loesung->canvas().bild() != imLoesungsfenster);
  });
}

void TestAuswertung::nichtNachspielbarZeigtKeinBlatt() {
  fenster_->skript->dazu(frageA);
  enter();
  tippe(QStringLiteral("1"));
  enter();
  // A copy, so the change below touches this record alone and not the one in the main window.
  Testprotokoll protokoll = Form1->mitschrift().protokoll();
  protokoll.eintraege.first().frage += QStringLiteral(" ");  // as if a generator had changed
  // Built directly and never shown, so no modal window has to be driven from a callback.
  Auswertung fenster(protokoll, Form1);

  // Size and device pixel ratio must match the window's canvas, or the images would differ even
  // with the same text on them.
  MalFlaeche erwartet(QSize(Blatt::breite, Blatt::hoehe),
                      fenster.im_loesung->canvas().bild().devicePixelRatio());
  erwartet.setFontName(QStringLiteral("arial"));
  Blatt blatt(erwartet);
  // The sheet is cleared before the line is written, so the background is compared as well.
  blatt.blattLeeren();
  blatt.schreibeZeile(QStringLiteral("Lösungsweg nicht verfügbar"));
  QCOMPARE(fenster.im_loesung->canvas().bild(), erwartet.bild());
  // The row stays in the table; just its worked solution is withheld.
  QCOMPARE(fenster.tb_aufgaben->rowCount(), 1);
}

void TestAuswertung::fehlerUebenFragtDieFehlerZuerst() {
  gemischterTest();
  // Has to be a copy: starting the practice empties the record, and the old questions are needed
  // for comparison.
  const QList<Eintrag> alt = eintraege();
  inAuswertung([](Auswertung*) {}, QKeyCombination(Qt::AltModifier, Qt::Key_F));

  // A new test of the same length, ready as after any reset.
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));
  QCOMPARE(Form1->bt_next->text(), QStringLiteral("Start"));
  QVERIFY(Form1->bt_next->isEnabled() && Form1->bt_next->isDefault());
  // The new test waits for "Start", so no time is lost before the first question.
  QVERIFY(!Form1->Timer1->isActive());
  QCOMPARE(Form1->Timer1->interval(), 1666);
  QVERIFY(eintraege().isEmpty());

  // B, C and D again, in their order, whatever the types enabled now; then new questions.
  OKBottomDlg->cb_ht->setChecked(false);
  // Takes over the unticked box. One type is left, yet C, which is of type 2, must still be asked
  // below.
  Form1->fragentypen();
  QCOMPARE(Form1->typAnzahl, 1);
  // Starts at 1 because A was right. The first Enter starts the test, the later ones go on to the
  // next question.
  for (int i = 1; i < 4; ++i) {
    enter();
    QCOMPARE(Form1->Memo1->toPlainText(), alt.at(i).frage);
    QCOMPARE(Form1->sollWert, alt.at(i).sollWert);
    // The answer is typed as the program itself writes the number.
    tippe(realText(alt.at(i).sollWert));
    enter();
    QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("stimmt!"));
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("%1 von %1").arg(i));
  }
  // The script had nothing left after the mixed test and nothing was added, so the repeated
  // questions come from their recorded draws.
  QCOMPARE(fenster_->skript->uebrig(), 0);  // no draw taken for the questions asked again
  // Normal drawing resumes once the three mistakes are used up. The leading 0 is the type draw,
  // now from a list with a single type.
  fenster_->skript->dazu({0, 2, 4, 6, 1});
  enter();
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 70 % von 3 000 ?"));
  // C keeps type 2 in the new record, although that type is switched off.
  QCOMPARE(eintraege().at(1).typ, 2);
  QCOMPARE(eintraege().size(), 4);
}

void TestAuswertung::ohneFehlerNichtsZuUeben_data() {
  QTest::addColumn<bool>("mitFrage");
  QTest::newRow("leerer Test") << false;
  QTest::newRow("alles richtig") << true;
}

void TestAuswertung::ohneFehlerNichtsZuUeben() {
  QFETCH(bool, mitFrage);
  if (mitFrage) {
    fenster_->skript->dazu(frageA);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
  }
  // The review has to open even before the first question, then with an empty table.
  inAuswertung([mitFrage](Auswertung* fenster) {
    QCOMPARE(fenster->tb_aufgaben->rowCount(), mitFrage ? 1 : 0);
    QVERIFY(!fenster->bt_fehlerUeben->isEnabled());
    // A disabled button gives its reason, in the tooltip and again for a screen reader.
    QVERIFY(fenster->bt_fehlerUeben->toolTip().contains("keine falsche oder unbeantwortete"));
    QCOMPARE(fenster->bt_fehlerUeben->accessibleDescription(), fenster->bt_fehlerUeben->toolTip());
  });
}

void TestAuswertung::uhrLaeuftWeiterUndTestEndetUnterDerAuswertung() {
  fenster_->skript->dazu(frageA);
  enter();
  // Typed but not sent, so the question is still open when the review comes up.
  tippe(QStringLiteral("21"));
  inAuswertung([](Auswertung* fenster) {
    QVERIFY(Form1->Timer1->isActive());
    QCOMPARE(fenster->tb_aufgaben->item(0, Auswertung::spBewertung)->text(),
             QStringLiteral("noch nicht beantwortet"));
    QCOMPARE(fenster->tb_aufgaben->item(0, Auswertung::spZeit)->text(), QStringLiteral("–"));
    QVERIFY(fenster->lb_zusammenfassung->text().startsWith("Der Test läuft noch\n"));
    // The test ends while the review is open. The same window must update itself, without being
    // closed and opened again.
    ticke(179);
    // The window open at the end shows the end: the row, its value and its worked solution.
    QVERIFY(fenster->lb_zusammenfassung->text().startsWith("Die Zeit ist abgelaufen\n"));
    QVERIFY(fenster->accessibleDescription().startsWith("Die Zeit ist abgelaufen. 0 von 0"));
    QCOMPARE(fenster->tb_aufgaben->item(0, Auswertung::spBewertung)->text(),
             QStringLiteral("offen, Zeit abgelaufen"));
    QCOMPARE(fenster->tb_aufgaben->item(0, Auswertung::spRichtigWaere)->text(),
             QStringLiteral("2100"));
    // The clock stands still in this test, so no particular time is expected, just that one is
    // shown instead of the dash.
    QVERIFY(fenster->tb_aufgaben->item(0, Auswertung::spZeit)->text() != QStringLiteral("–"));
    // While the test ran, the open question was no mistake to practise; the time-out makes it one.
    QVERIFY(fenster->bt_fehlerUeben->isEnabled());
    fenster->tb_aufgaben->setCurrentCell(0, 0);
    QCOMPARE(fenster->im_loesung->canvas().bild(), Fm_loesung->Image1->canvas().bild());
  });
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Die Zeit ist abgelaufen."));
  QVERIFY(!Form1->bt_next->isEnabled() && !Form1->Bt_ok->isEnabled());
  // The half-typed "21" is dropped, neither judged nor counted.
  QVERIFY(Form1->ed_antwort->text().isEmpty());
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));
  QCOMPARE(eintraege().first().bewertung, Bewertung::offen);
  QVERIFY(Form1->mitschrift().protokoll().zeitAbgelaufen);
}

// The question on screen waits for its answer: the review must not give it away, nor offer
// it as a mistake to practise.
void TestAuswertung::offeneFrageVerraetNichts_data() {
  QTest::addColumn<bool>("mitFehlerDavor");
  QTest::newRow("die einzige Aufgabe") << false;
  QTest::newRow("nach einer falschen") << true;
}

void TestAuswertung::offeneFrageVerraetNichts() {
  QFETCH(bool, mitFehlerDavor);
  if (mitFehlerDavor) {
    fenster_->skript->dazu(frageB);
    enter();
    tippe(QStringLiteral("3"));
    enter();
  }
  fenster_->skript->dazu(frageA);
  enter();
  // The solution window already holds this question's sheet before it is answered, so its image
  // can be searched for in the review while the question is open.
  const QImage loesung = Fm_loesung->Image1->canvas().bild();
  // The row of the open question, which is the last one.
  const int offen = mitFehlerDavor ? 1 : 0;
  inAuswertung([&](Auswertung* fenster) {
    QTableWidget* tabelle = fenster->tb_aufgaben;
    QCOMPARE(tabelle->item(offen, Auswertung::spBewertung)->text(),
             QStringLiteral("noch nicht beantwortet"));
    QCOMPARE(tabelle->item(offen, Auswertung::spRichtigWaere)->text(), QStringLiteral("–"));
    // The spoken text is separate from the visible one and must not give the value away either.
    QCOMPARE(tabelle->item(offen, Auswertung::spRichtigWaere)->data(Qt::AccessibleTextRole),
             QStringLiteral("richtig wäre: –"));
    QCOMPARE(tabelle->item(offen, 0)->background().style(), Qt::NoBrush);
    // A selected row would show its solution as soon as the window opens.
    QVERIFY(!tabelle->selectionModel()->isRowSelected(offen, QModelIndex()));
    // With no mistake before it, the open question alone leaves nothing to practise.
    QCOMPARE(fenster->bt_fehlerUeben->isEnabled(), mitFehlerDavor);
    if (mitFehlerDavor) {
      QCOMPARE(tabelle->currentRow(), 0);
    }
    // Chosen by hand, it shows its question but no worked solution.
    tabelle->setCurrentCell(offen, 0);
    QVERIFY(fenster->lb_aufgabe->text().endsWith(QStringLiteral("Wie viel sind 70 % von 3 000 ?")));
    QVERIFY(fenster->im_loesung->canvas().bild() != loesung);
    // Searches the whole table, so the value cannot slip out through another column such as the
    // hint.
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
      for (int spalte = 0; spalte < Auswertung::spaltenzahl; ++spalte) {
        QVERIFY(!tabelle->item(zeile, spalte)->text().contains(QStringLiteral("2100")));
      }
    }
  });
  // Answered now, the same review shows everything.
  tippe(QStringLiteral("2100"));
  enter();
  inAuswertung([&](Auswertung* fenster) {
    QCOMPARE(fenster->tb_aufgaben->item(offen, Auswertung::spRichtigWaere)->text(),
             QStringLiteral("2100"));
    // A right answer is no mistake, so the test chooses the row itself.
    fenster->tb_aufgaben->setCurrentCell(offen, 0);
    QCOMPARE(fenster->im_loesung->canvas().bild(), loesung);
  });
}

// In a running test "Fehler üben" asks before it ends the test; "Nein" leaves all as it was.
void TestAuswertung::fehlerUebenImLaufendenTestFragt_data() {
  QTest::addColumn<bool>("beenden");
  QTest::newRow("Nein") << false;
  QTest::newRow("Ja") << true;
}

void TestAuswertung::fehlerUebenImLaufendenTestFragt() {
  QFETCH(bool, beenden);
  fenster_->skript->dazu(frageB + frageA);
  enter();
  tippe(QStringLiteral("3"));
  enter();
  enter();  // A waits for its answer
  tippe(QStringLiteral("21"));
  QString frageText;
  bool nochOffen = false;
  inAuswertung(
      [&](Auswertung* fenster) {
        // A second callback inside the first: the message box opens over the review, and the click
        // below does not return until it is closed.
        beiModalemFenster([&](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          QVERIFY(box != nullptr);
          frageText = box->text();
          // "Nein" is the default, so pressing Return without thinking keeps the running test.
          QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Nein"));
          if (beenden) {
            box->buttons().at(0)->click();
          } else {
            QTest::keyClick(box, Qt::Key_Return);
          }
        });
        fenster->bt_fehlerUeben->click();
        // Tells the two answers apart: "Ja" closes the review, "Nein" returns to it.
        nochOffen = fenster->isVisible();
        if (nochOffen) {
          // The review has to be closed from here, since `inAuswertung` was told to send no key.
          QTest::keyClick(fenster->tb_aufgaben, Qt::Key_Escape);
        }
      },
      QKeyCombination(Qt::Key_unknown));
  QVERIFY(frageText.contains(QStringLiteral("läuft noch")));
  QCOMPARE(nochOffen, !beenden);
  if (!beenden) {
    QVERIFY(Form1->Timer1->isActive());
    // The half-typed answer outlasts both windows.
    QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("21"));
    QCOMPARE(eintraege().size(), 2);
    return;
  }
  // Only B is asked again: A was still waiting for its answer.
  QVERIFY(!Form1->Timer1->isActive());
  enter();
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 5 % von 40 ?"));
  fenster_->skript->dazu(frageC);
  // Leaves B unanswered. Were A waiting as a mistake too, it would come up now; instead the next
  // question is drawn fresh.
  Form1->bt_next->click();
  QVERIFY(Form1->Memo1->toPlainText().startsWith(QStringLiteral("Ein Preis von 500€")));
}

void TestAuswertung::schliessenLaesstDenTestWieErWar_data() {
  // Numbers for the ways of closing, told apart in the callback; 3 is Enter pressed in the table.
  QTest::addColumn<int>("art");
  QTest::newRow("Esc") << 0;
  QTest::newRow("Schließen") << 1;
  QTest::newRow("Schließfeld") << 2;
  QTest::newRow("Eingabe") << 3;
}

void TestAuswertung::schliessenLaesstDenTestWieErWar() {
  QFETCH(int, art);
  fenster_->skript->dazu(frageA + frageB);
  enter();
  tippe(QStringLiteral("1"));
  enter();
  enter();
  tippe(QStringLiteral("2"));
  beiModalemFenster([art](QWidget* modal) {
    auto* fenster = qobject_cast<Auswertung*>(modal);
    QVERIFY(fenster != nullptr);
    if (art == 0) {
      QTest::keyClick(fenster->tb_aufgaben, Qt::Key_Escape);
    } else if (art == 1) {
      fenster->bt_schliessen->click();
    } else if (art == 2) {
      // Takes the same path as the close button in the window's frame.
      fenster->close();
    } else {
      // Reaches the default button although the table has the focus.
      QTest::keyClick(fenster->tb_aufgaben, Qt::Key_Return);
    }
  });
  // Opened from the menu here, not with F2; this too returns only after the review has closed.
  Form1->Auswertung1->trigger();
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 1"));
  // One question is judged and the second is on screen, so the number is 2, as it was before the
  // review.
  QCOMPARE(Form1->frageNr, 2);
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 5 % von 40 ?"));
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("2"));
  QVERIFY(Form1->Bt_ok->isEnabled() && Form1->Bt_ok->isDefault());
  QVERIFY(Form1->Timer1->isActive());
  QCOMPARE(eintraege().size(), 2);
}

QTEST_MAIN(TestAuswertung)
#include "test_auswertung.moc"

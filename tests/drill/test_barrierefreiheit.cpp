// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "fenster/auswertung.h"
#include "plattform/ansage.h"
#include "plattform/fehlerbox.h"
#include "programmfenster.h"

namespace {

struct Meldung {
  QObject* objekt;
  QAccessible::Event art;
  QString name;  // the object's name and description when the event went out
  QString beschreibung;
  QAccessible::Role rolle;
};
QList<Meldung> meldungen;

void merke(QAccessibleEvent* ereignis) {
  QAccessibleInterface* zugang = ereignis->accessibleInterface();
  meldungen.append({ereignis->object(), ereignis->type(),
                    zugang != nullptr ? zugang->text(QAccessible::Name) : QString(),
                    zugang != nullptr ? zugang->text(QAccessible::Description) : QString(),
                    zugang != nullptr ? zugang->role() : QAccessible::NoRole});
}

// What Orca speaks by itself: every notification as it appears, with its name.
QStringList angesagt() {
  QStringList texte;
  for (const Meldung& m : meldungen) {
    if (m.art == QAccessible::ObjectShow && m.rolle == QAccessible::Notification) {
      texte.append(m.name);
    }
  }
  return texte;
}

// What Orca reads of a new question from the events since they were cleared: each notification
// as it appears, and the answer field with its description when the focus comes to it. Orca
// handles the events only after the handler that sent them, when the field has the focus
// already; so a caret move of the field before its focus event (an answer being emptied) makes
// Orca take the field as focused without a word, and the focus event then says nothing.
QStringList frageGehoert() {
  QStringList texte;
  bool schonFokus = false;
  for (const Meldung& m : meldungen) {
    if (m.art == QAccessible::ObjectShow && m.rolle == QAccessible::Notification) {
      texte.append(m.name);
    } else if (m.objekt == Form1->ed_antwort && m.art == QAccessible::TextCaretMoved) {
      schonFokus = true;
    } else if (m.objekt == Form1->ed_antwort && m.art == QAccessible::Focus && !schonFokus) {
      texte.append(m.beschreibung);
      schonFokus = true;
    }
  }
  return texte;
}

// The names an object reported as changed, in order.
QStringList namensWechsel(QObject* objekt) {
  QStringList namen;
  for (const Meldung& m : meldungen) {
    if (m.objekt == objekt && m.art == QAccessible::NameChanged) {
      namen.append(m.name);
    }
  }
  return namen;
}

bool gemeldet(QObject* objekt, QAccessible::Event art) {
  return std::any_of(meldungen.cbegin(), meldungen.cend(),
                     [&](const Meldung& m) { return m.objekt == objekt && m.art == art; });
}

QString name(QObject* objekt) {
  return QAccessible::queryAccessibleInterface(objekt)->text(QAccessible::Name);
}

QString beschreibung(QObject* objekt) {
  return QAccessible::queryAccessibleInterface(objekt)->text(QAccessible::Description);
}

const QString hinweis =
    QStringLiteral("Ergebnis eintippen, Komma oder Punkt als Dezimalzeichen, dann Eingabe");
const QString frage2100Gesprochen = QStringLiteral("Wie viel sind 70 % von 3 000 ? ") + hinweis;

}  // namespace

// What a screen reader learns from the main window and the two dialogs.
class TestBarrierefreiheit : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // As a screen reader would: switch the platform's accessibility on, then listen.
    QPlatformAccessibility* zugang = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(zugang != nullptr);
    zugang->setActive(true);
    QAccessible::installUpdateHandler(merke);
  }
  void init() {
    fenster_ = std::make_unique<Programmfenster>();
    meldungen.clear();
  }
  void cleanup() { fenster_.reset(); }

  void jedesControlHatEinenNamen();
  void zeitbalkenSagtDieRestzeit();
  void aenderungenWerdenAngesagt();
  void frageWirdEinmalGelesen();
  void frageNachFensterGelesen_data();
  void frageNachFensterGelesen();
  void urteilWirdGesprochen_data();
  void urteilWirdGesprochen();
  void zeitendeWirdGesprochen();
  void meldungsfensterWirdGesprochen_data();
  void meldungsfensterWirdGesprochen();
  void loesungswegWirdBeimOeffnenGelesen();
  void auswertungLiestDenLoesungswegDerZeile();
  void aufgabentypenMitGanzemText();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

void TestBarrierefreiheit::jedesControlHatEinenNamen() {
  Form1->lb_bewertung->setText(QStringLiteral("stimmt!"));  // empty until the first verdict
  Form1->lb_correct->setText(QStringLiteral("Richtig wäre: 5"));
  for (QWidget* fenster : std::initializer_list<QWidget*>{Form1, OKBottomDlg, Fm_loesung}) {
    for (QWidget* control : fenster->findChildren<QWidget*>()) {
      if (control->objectName().isEmpty() || control->objectName().startsWith("qt_") ||
          control == Form1->centralWidget() || qobject_cast<Ansage*>(control) != nullptr) {
        continue;  // the toolkit's own parts, and the notification that is named when it speaks
      }
      QVERIFY2(!name(control).trimmed().isEmpty(), qPrintable(control->objectName()));
    }
  }
  QCOMPARE(name(Form1->Memo1), QStringLiteral("Aufgabe"));
  QCOMPARE(name(Form1->ed_antwort), QStringLiteral("Deine Antwort"));
  QCOMPARE(name(Form1->lb_richtig), QStringLiteral("0 von 0"));
  QVERIFY(!QAccessible::queryAccessibleInterface(Form1->lb_richtig)
               ->text(QAccessible::Description)
               .isEmpty());
  QCOMPARE(name(Form1->im_zeit), QStringLiteral("Zeit: noch 5 Minuten"));
}

// The bar says the time left in minutes and reports a change once a minute, never a percentage
// that a screen reader would read out every few seconds.
void TestBarrierefreiheit::zeitbalkenSagtDieRestzeit() {
  QAccessibleInterface* balken = QAccessible::queryAccessibleInterface(Form1->im_zeit);
  QCOMPARE(balken->role(), QAccessible::StatusBar);
  QVERIFY(balken->valueInterface() == nullptr);

  Form1->N10Minuten1->trigger();
  QCOMPARE(name(Form1->im_zeit), QStringLiteral("Zeit: noch 10 Minuten"));
  meldungen.clear();
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  for (int i = 0; i < 18; ++i) {  // one minute of ten
    Form1->Timer1Timer();
  }
  QCOMPARE(name(Form1->im_zeit), QStringLiteral("Zeit: noch 9 Minuten"));
  for (int i = 18; i < Zeitbalken::hoehe; ++i) {
    Form1->Timer1Timer();
  }
  QStringList erwartet;
  for (int minuten = 9; minuten > 1; --minuten) {
    erwartet.append(QStringLiteral("Zeit: noch %1 Minuten").arg(minuten));
  }
  erwartet << QStringLiteral("Zeit: noch 1 Minute") << QStringLiteral("Zeit: abgelaufen");
  QCOMPARE(namensWechsel(Form1->im_zeit), erwartet);
  QVERIFY(!gemeldet(Form1->im_zeit, QAccessible::ValueChanged));

  Form1->N5Minuten1->trigger();
  QCOMPARE(name(Form1->im_zeit), QStringLiteral("Zeit: noch 5 Minuten"));
}

void TestBarrierefreiheit::aenderungenWerdenAngesagt() {
  fenster_->skript->dazu(frage2100);
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  QVERIFY(gemeldet(Form1->Memo1, QAccessible::Alert));

  tippe("1");
  Form1->Bt_ok->click();
  QVERIFY(gemeldet(Form1->lb_bewertung, QAccessible::Alert));
  QVERIFY(gemeldet(Form1->lb_richtig, QAccessible::NameChanged));
  QCOMPARE(name(Form1->lb_bewertung), QStringLiteral("falsch!"));

  // The same verdict a second time is announced again.
  Form1->bt_next->click();
  meldungen.clear();
  tippe("1");
  Form1->Bt_ok->click();
  QVERIFY(gemeldet(Form1->lb_bewertung, QAccessible::Alert));
  QCOMPARE(angesagt(), QStringList{QStringLiteral("falsch! Richtig wäre: 2100. 0 von 2 richtig.")});
}

// A new question is read once: with the answer field when the focus moves there from "Start",
// as a notification when the field has the focus already; the field's hint follows it.
void TestBarrierefreiheit::frageWirdEinmalGelesen() {
  fenster_->skript->dazu(frage2100);
  fenster_->skript->dazu(frage2100);
  QCOMPARE(QApplication::focusWidget(), Form1->bt_next);
  Form1->bt_next->click();
  QCOMPARE(QApplication::focusWidget(), Form1->ed_antwort);
  QCOMPARE(beschreibung(Form1->ed_antwort), frage2100Gesprochen);
  QCOMPARE(angesagt(), QStringList());
  QCOMPARE(frageGehoert(), QStringList{frage2100Gesprochen});

  tippe("2100");
  enter();
  meldungen.clear();
  enter();  // "weiter", the focus stays in the field
  QCOMPARE(QApplication::focusWidget(), Form1->ed_antwort);
  QCOMPARE(angesagt(), QStringList{frage2100Gesprochen});

  Form1->N5Minuten1->trigger();
  QCOMPARE(beschreibung(Form1->ed_antwort), hinweis);
}

// After a wrong answer a window is opened and closed with Esc; the focus comes back to "weiter"
// or to the field that still holds the answer, and Enter asks the next question. Without a
// window, Tab to "weiter" leaves the field in the same state.
void TestBarrierefreiheit::frageNachFensterGelesen_data() {
  QTest::addColumn<QString>("fenster");  // empty: no window, the focus goes to "weiter" by Tab
  QTest::addColumn<QKeyCombination>("taste");
  QTest::newRow("Lösungsweg") << "Lösungsweg" << QKeyCombination(Qt::AltModifier, Qt::Key_L);
  QTest::newRow("Schritt für Schritt")
      << "Schritt für Schritt" << QKeyCombination(Qt::AltModifier, Qt::Key_S);
  QTest::newRow("Auswertung") << "Auswertung" << QKeyCombination(Qt::Key_F2);
  QTest::newRow("Fortschritt") << "Fortschritt" << QKeyCombination(Qt::Key_F4);
  QTest::newRow("Aufgabentypen") << "Aufgabentypen und Schwierigkeit" << QKeyCombination();
  QTest::newRow("ohne Fenster, Tab") << "" << QKeyCombination(Qt::Key_Tab);
}

void TestBarrierefreiheit::frageNachFensterGelesen() {
  QFETCH(QString, fenster);
  QFETCH(QKeyCombination, taste);
  fenster_->skript->dazu(frage2100);
  fenster_->skript->dazu(frage2100);
  enter();  // "Start"
  tippe("1");
  enter();
  QCOMPARE(QApplication::focusWidget(), Form1->ed_antwort);
  if (fenster.isEmpty()) {
    QTest::keyClick(QApplication::focusWidget(), taste.key());
    QCOMPARE(QApplication::focusWidget(), Form1->bt_next);
  } else {
    QString titel;
    beiModalemFenster([&titel](QWidget* modal) {
      titel = modal->windowTitle();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    if (taste == QKeyCombination()) {
      Form1->Schwierigkeitswahl1->trigger();  // a menu command without a key of its own
    } else {
      QTest::keyClick(QApplication::focusWidget(), taste.key(), taste.keyboardModifiers());
    }
    QTRY_COMPARE(titel, fenster);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(Form1->isActiveWindow());
  }
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("1"));
  meldungen.clear();
  enter();  // "weiter"
  QCOMPARE(QApplication::focusWidget(), Form1->ed_antwort);
  QCOMPARE(frageGehoert(), QStringList{frage2100Gesprochen});
  // Enter pressed at once after Esc: Orca may read the field anew as the main window comes back,
  // and it must not say the question a second time.
  QCOMPARE(beschreibung(Form1->ed_antwort), hinweis);
}

void TestBarrierefreiheit::urteilWirdGesprochen_data() {
  QTest::addColumn<QString>("eingabe");
  QTest::addColumn<QString>("gesagt");
  QTest::newRow("falsch") << "1"
                          << "falsch! Richtig wäre: 2100. 0 von 1 richtig.";
  QTest::newRow("richtig") << "2100"
                           << "stimmt! 1 von 1 richtig.";
  QTest::newRow("leer") << " "
                        << "Du hast nichts eingeben.";
  QTest::newRow("verschrieben") << "21x"
                                << "In der Eingabe hast du etwas falsch geschrieben.";
}

// The verdict is spoken wherever the focus is: in the field after Enter, or on "weiter" after
// OK was pressed from the keyboard and gave up the focus.
void TestBarrierefreiheit::urteilWirdGesprochen() {
  QFETCH(QString, eingabe);
  QFETCH(QString, gesagt);
  for (const bool mitKnopf : {false, true}) {
    fenster_->skript->dazu(frage2100);
    Form1->N5Minuten1->trigger();
    Form1->bt_next->click();
    tippe(eingabe);
    meldungen.clear();
    if (mitKnopf) {
      Form1->Bt_ok->setFocus();
      QTest::keyClick(Form1->Bt_ok, Qt::Key_Space);
    } else {
      enter();
    }
    QCOMPARE(angesagt(), QStringList{gesagt});
  }
}

void TestBarrierefreiheit::zeitendeWirdGesprochen() {
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  meldungen.clear();
  for (int i = 0; i < Zeitbalken::hoehe; ++i) {
    Form1->Timer1Timer();
  }
  QCOMPARE(angesagt(),
           QStringList{QStringLiteral("Die Zeit ist abgelaufen. ") + auswertungHinweis});
  QCOMPARE(beschreibung(Form1->ed_antwort), hinweis);
}

// A message box is said with its text as it appears, not only its focused button: the box of an
// unexpected error, and the question before a running test ends for the practice of its mistakes.
void TestBarrierefreiheit::meldungsfensterWirdGesprochen_data() {
  QTest::addColumn<bool>("ueben");
  QTest::addColumn<QString>("gesagt");
  QTest::newRow("Fehlerbox") << false << QStringLiteral("Die Datei fehlt.");
  QTest::newRow("Fehler üben im laufenden Test")
      << true
      << QStringLiteral(
             "Der Test läuft noch. Willst du ihn beenden und mit einem neuen Test die "
             "Fehler üben?");
}

void TestBarrierefreiheit::meldungsfensterWirdGesprochen() {
  QFETCH(bool, ueben);
  QFETCH(QString, gesagt);
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  if (ueben) {
    tippe("1");
    enter();
  }
  meldungen.clear();
  bool gehoert = false;
  const auto hoereUndSchliesse = [&gehoert, &gesagt](QWidget* modal) {
    QTRY_VERIFY(qobject_cast<QMessageBox*>(modal) != nullptr);
    QTRY_VERIFY2(angesagt().contains(gesagt), qPrintable(angesagt().join(u'|')));
    gehoert = true;
    QTest::keyClick(modal, Qt::Key_Escape);
  };
  if (ueben) {
    beiModalemFenster([&hoereUndSchliesse](QWidget* auswertung) {
      // The question comes up over the review, from inside its button's click.
      auto* warten = new QTimer(auswertung);
      warten->setInterval(5);
      QObject::connect(warten, &QTimer::timeout, [warten, auswertung, &hoereUndSchliesse] {
        auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (frage == nullptr || QApplication::activeWindow() != frage) {
          return;
        }
        warten->stop();
        hoereUndSchliesse(frage);
        QTimer::singleShot(0, auswertung, [auswertung] { auswertung->close(); });
      });
      warten->start();
      qobject_cast<Auswertung*>(auswertung)->bt_fehlerUeben->click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  } else {
    beiModalemFenster(hoereUndSchliesse);
    zeigeFehlerbox(Form1, std::runtime_error("Die Datei fehlt"));
  }
  QTRY_VERIFY(gehoert);
}

// The sheet cannot take the focus; the button that has it when the window opens carries the
// worked solution in words, one sentence a step.
void TestBarrierefreiheit::loesungswegWirdBeimOeffnenGelesen() {
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  tippe("1");
  enter();
  QString gelesen;
  QWidget* fokus = nullptr;
  beiModalemFenster([&](QWidget* modal) {
    fokus = QApplication::focusWidget();
    gelesen = beschreibung(Fm_loesung->Button1);
    modal->close();
  });
  Form1->bt_loesung->click();
  QCOMPARE(fokus, Fm_loesung->Button1);
  QCOMPARE(gelesen,
           QStringLiteral("Lösungsweg: 100 % entspricht 3000. 1 % entspricht 3000 durch 100. "
                          "70 % entspricht 3000 mal 70 durch 100 = 2100. "
                          "Für Taschenrechnerbenutzer. "
                          "Es gilt: Bezugsgröße mal relativer Anteil = aktuelle Größe. "
                          "3000 mal 0,7 = 2100."));
}

// The chosen row's cell has the focus in the review, and is reported as focused when the review
// opens (a screen reader would read just the table); its description is the row's solution.
void TestBarrierefreiheit::auswertungLiestDenLoesungswegDerZeile() {
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  tippe("1");
  enter();
  meldungen.clear();
  QString gelesen;
  QString fokusGelesen;
  // What the focus last landed on: the table itself first, on some systems, and its row after.
  const auto letzterFokus = [] {
    return std::find_if(meldungen.crbegin(), meldungen.crend(),
                        [](const Meldung& m) { return m.art == QAccessible::Focus; });
  };
  beiModalemFenster([&](QWidget* modal) {
    QTRY_VERIFY(letzterFokus() != meldungen.crend() && letzterFokus()->rolle == QAccessible::Cell);
    fokusGelesen = letzterFokus()->beschreibung;
    auto* tabelle = qobject_cast<Auswertung*>(modal)->tb_aufgaben;
    QAccessibleTableInterface* zugang =
        QAccessible::queryAccessibleInterface(tabelle)->tableInterface();
    gelesen = zugang->cellAt(tabelle->currentRow(), 0)->text(QAccessible::Description);
    modal->close();
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QVERIFY2(gelesen.startsWith(QStringLiteral("Lösungsweg: 100 % entspricht 3000. ")),
           qPrintable(gelesen));
  QVERIFY(gelesen.endsWith(QStringLiteral("3000 mal 0,7 = 2100.")));
  QCOMPARE(fokusGelesen, gelesen);
}

// The fourth box's text runs on in a label below it; the box is read with the whole of it,
// and no label relation makes a screen reader take the second half for its name.
void TestBarrierefreiheit::aufgabentypenMitGanzemText() {
  QCOMPARE(name(OKBottomDlg->cb_ht),
           QStringLiteral("Einbeziehung von erhöhten und erniedrigten Werten"));
  QVERIFY(QAccessible::queryAccessibleInterface(OKBottomDlg->cb_ht)
              ->relations(QAccessible::Label)
              .isEmpty());
  QCOMPARE(OKBottomDlg->cb_ht->text(), QStringLiteral("Einbeziehung von erhöhten"));
  QCOMPARE(OKBottomDlg->Label1->text(), QStringLiteral("und erniedrigten Werten"));
}

QTEST_MAIN(TestBarrierefreiheit)
#include "test_barrierefreiheit.moc"

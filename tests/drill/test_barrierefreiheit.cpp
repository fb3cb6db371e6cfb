// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

#include "programmfenster.h"

namespace {

struct Meldung {
  QObject* objekt;
  QAccessible::Event art;
};
QList<Meldung> meldungen;

void merke(QAccessibleEvent* ereignis) {
  meldungen.append({ereignis->object(), ereignis->type()});
}

bool gemeldet(QObject* objekt, QAccessible::Event art) {
  return std::any_of(meldungen.cbegin(), meldungen.cend(),
                     [&](const Meldung& m) { return m.objekt == objekt && m.art == art; });
}

QString name(QObject* objekt) {
  return QAccessible::queryAccessibleInterface(objekt)->text(QAccessible::Name);
}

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
  void zeitbalkenMeldetDenFortschritt();
  void aenderungenWerdenAngesagt();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

void TestBarrierefreiheit::jedesControlHatEinenNamen() {
  Form1->lb_bewertung->setText(QStringLiteral("stimmt!"));  // empty until the first verdict
  Form1->lb_correct->setText(QStringLiteral("Richtig wäre: 5"));
  for (QWidget* fenster : std::initializer_list<QWidget*>{Form1, OKBottomDlg, Fm_loesung}) {
    for (QWidget* control : fenster->findChildren<QWidget*>()) {
      if (control->objectName().isEmpty() || control->objectName().startsWith("qt_") ||
          control == Form1->centralWidget()) {
        continue;  // the toolkit's own parts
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
  QCOMPARE(name(Form1->im_zeit), QStringLiteral("Zeitbalken"));
}

void TestBarrierefreiheit::zeitbalkenMeldetDenFortschritt() {
  QAccessibleInterface* balken = QAccessible::queryAccessibleInterface(Form1->im_zeit);
  QCOMPARE(balken->role(), QAccessible::ProgressBar);
  QAccessibleValueInterface* wert = balken->valueInterface();
  QVERIFY(wert != nullptr);
  QCOMPARE(wert->maximumValue().toInt(), 100);

  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  QCOMPARE(wert->currentValue().toInt(), 0);
  for (int i = 0; i < 90; ++i) {
    Form1->Timer1Timer();
  }
  QCOMPARE(wert->currentValue().toInt(), 50);
  QCOMPARE(balken->text(QAccessible::Value), QStringLiteral("50 %"));
  QVERIFY(gemeldet(Form1->im_zeit, QAccessible::ValueChanged));
  for (int i = 0; i < 200; ++i) {
    Form1->Timer1Timer();
  }
  QCOMPARE(wert->currentValue().toInt(), 100);
  Form1->N5Minuten1->trigger();
  QCOMPARE(wert->currentValue().toInt(), 0);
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
}

QTEST_MAIN(TestBarrierefreiheit)
#include "test_barrierefreiheit.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/lehrkraefte.h"

#include <memory>

#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/okbottomdlg.h"
#include "fenster/arbeitsblattdialog.h"
#include "fenster/klassenfenster.h"
#include "fenster/moodledialog.h"
#include "fenster/testnummerdialog.h"
#include "generation/testnummerzufall.h"
#include "generation/uhrzufall.h"

namespace {

constexpr int sekundenProMinute = 60;

// The choice in "Aufgabentypen", as the teachers' dialogs start from it.
Aufgabenarten gewaehlteArten() {
  return {OKBottomDlg->cb_pw->isChecked(), OKBottomDlg->cb_gw->isChecked(),
          OKBottomDlg->cb_ps->isChecked(), OKBottomDlg->cb_ht->isChecked(),
          OKBottomDlg->cb_einfach->isChecked()};
}

// The running numbered test's number: paper and screen give the same questions for it, and a
// Moodle bank of that number is the class's too.
int vorgeschlageneNummer(const TForm1& form) {
  return form.testNummer != 0 ? form.testNummer : neueTestnummer();
}

void testMitNummerClick(TForm1& form) {
  TestnummerDialog dialog(vorgeschlageneNummer(form), form.testSekunden / sekundenProMinute, &form);
  if (dialog.exec() == QDialog::Accepted) {
    starteTestMitNummer(form, dialog.nummer(), dialog.minuten());
  }
}

void arbeitsblattClick(TForm1& form) {
  ArbeitsblattDialog dialog(gewaehlteArten(), vorgeschlageneNummer(form), &form);
  dialog.exec();
}

void moodleClick(TForm1& form) {
  MoodleDialog dialog(gewaehlteArten(), vorgeschlageneNummer(form), &form);
  dialog.exec();
}

// "Neuer Test" draws from the clock again once a numbered test was running.
void zurueckZurUhr(TForm1& form) {
  if (form.testNummer == 0) {
    return;
  }
  form.testNummer = 0;
  form.setzeZufall(std::make_unique<Uhrzufall>());
}

}  // namespace

void starteTestMitNummer(TForm1& form, int nummer, int minuten) {
  form.testSekunden = minuten * sekundenProMinute;
  form.setzeZufall(std::make_unique<Testnummerzufall>(nummer));
  form.neuerTest();
  form.mitschrift().setzeTestnummer(nummer);
  form.testNummer = nummer;
  form.setAccessibleDescription(QStringLiteral("Test mit Testnummer %1").arg(nummer));
  // The pupil sees which test runs, and a teacher walking past sees it too.
  form.setWindowTitle(form.windowTitle() + QStringLiteral(" – Testnummer %1").arg(nummer));
}

void erstelleLehrkraefteMenue(TForm1& form) {
  QMenu* menue = form.MainMenu1->addMenu(QStringLiteral("Lehrkräfte"));
  menue->setObjectName(QStringLiteral("Lehrkraefte1"));
  menue->setAccessibleName(menue->title());
  QAction* test = menue->addAction(QStringLiteral("Test mit Testnummer…"));
  test->setObjectName(QStringLiteral("TestMitNummer1"));
  QAction* blatt = menue->addAction(QStringLiteral("Arbeitsblatt…"));
  blatt->setObjectName(QStringLiteral("Arbeitsblatt1"));
  QAction* moodle = menue->addAction(QStringLiteral("Für Moodle exportieren…"));
  moodle->setObjectName(QStringLiteral("MoodleExport1"));
  QAction* klasse = menue->addAction(QStringLiteral("Klassenübersicht…"));
  klasse->setObjectName(QStringLiteral("Klassenuebersicht1"));
  QObject::connect(test, &QAction::triggered, &form, [&form] { testMitNummerClick(form); });
  QObject::connect(blatt, &QAction::triggered, &form, [&form] { arbeitsblattClick(form); });
  QObject::connect(moodle, &QAction::triggered, &form, [&form] { moodleClick(form); });
  QObject::connect(klasse, &QAction::triggered, &form, [&form] {
    KlassenFenster fenster(&form);
    fenster.exec();
  });
  for (QAction* dauer : {form.N5Minuten1, form.N10Minuten1, form.N15Minuten1}) {
    QObject::connect(dauer, &QAction::triggered, &form, [&form] { zurueckZurUhr(form); });
  }
}

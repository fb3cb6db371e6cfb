// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/arbeitsblattdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "generation/testnummerzufall.h"

namespace {

// As much as Qt tells of a job on a printer: one that cannot be opened, and one that ends in
// an error or aborted.
bool druckeAuf(QPrinter& drucker, const Auftrag& auftrag, QString& fehler) {
  const QString name = drucker.printerName().isEmpty()
                           ? QStringLiteral("Der Drucker")
                           : QStringLiteral("Der Drucker „%1“").arg(drucker.printerName());
  QPainter maler;
  if (!maler.begin(&drucker)) {
    fehler = name + QStringLiteral(" nimmt den Auftrag nicht an.");
    return false;
  }
  setzeArbeitsblaetter(maler, drucker, auftrag, Fassung::schueler);
  setzeArbeitsblaetter(maler, drucker, auftrag, Fassung::loesungen, true);
  const bool beendet = maler.end();
  if (!beendet || drucker.printerState() == QPrinter::Error ||
      drucker.printerState() == QPrinter::Aborted) {
    fehler = name + QStringLiteral(" hat den Auftrag nicht zu Ende gebracht.");
    return false;
  }
  return true;
}

}  // namespace

ArbeitsblattDialog::ArbeitsblattDialog(const Aufgabenarten& arten, int nummer, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ArbeitsblattDialog"));
  setWindowTitle(QStringLiteral("Arbeitsblatt"));

  ed_aufgaben = new QSpinBox(this);
  ed_aufgaben->setObjectName(QStringLiteral("ed_aufgaben"));
  ed_aufgaben->setRange(1, Auftrag::hoechstensAufgaben);
  ed_aufgaben->setValue(Auftrag{}.aufgaben);
  ed_aufgaben->setAccessibleName(QStringLiteral("Anzahl der Aufgaben"));

  ed_nummer = new QSpinBox(this);
  ed_nummer->setObjectName(QStringLiteral("ed_nummer"));
  ed_nummer->setRange(Testnummerzufall::kleinste, Testnummerzufall::groesste);
  ed_nummer->setValue(nummer);
  ed_nummer->setAccessibleName(QStringLiteral("Testnummer"));
  ed_nummer->setAccessibleDescription(QStringLiteral(
      "Im Programm gibt „Test mit Testnummer“ mit dieser Nummer dieselben Aufgaben"));

  auto* typen = new QGroupBox(QStringLiteral("Aufgabentypen"), this);
  auto* typSpalte = new QVBoxLayout(typen);
  const auto kasten = [typen, typSpalte](const char* name, const QString& text, bool an) {
    auto* box = new QCheckBox(text, typen);
    box->setObjectName(QLatin1String(name));
    box->setChecked(an);
    typSpalte->addWidget(box);
    return box;
  };
  cb_pw = kasten("cb_pw", QStringLiteral("Prozentwertberechnung"), arten.mitPW);
  cb_gw = kasten("cb_gw", QStringLiteral("Grundwertberechnung"), arten.mitGW);
  cb_ps = kasten("cb_ps", QStringLiteral("Prozentsatzberechnung"), arten.mitPS);
  cb_ht = kasten("cb_ht", QStringLiteral("Einbeziehung von erhöhten und erniedrigten Werten"),
                 arten.mitHT);
  cb_einfach = kasten("cb_einfach", QStringLiteral("nur einfach Prozentsätze"), arten.nurEinfach);

  auto* formular = new QFormLayout;
  formular->addRow(QStringLiteral("&Aufgaben:"), ed_aufgaben);
  formular->addRow(QStringLiteral("&Testnummer:"), ed_nummer);

  lb_meldung = new QLabel(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setWordWrap(true);
  lb_meldung->setAccessibleDescription(QStringLiteral("Was mit dem Arbeitsblatt geschehen ist"));

  bt_speichern = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
  bt_speichern->setObjectName(QStringLiteral("bt_speichern"));
  bt_speichern->setDefault(true);
  bt_drucken = new QPushButton(QStringLiteral("&Drucken…"), this);
  bt_drucken->setObjectName(QStringLiteral("bt_drucken"));
  bt_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bt_speichern);
  knoepfe->addWidget(bt_drucken);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schliessen);

  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(formular);
  spalte->addWidget(typen);
  spalte->addWidget(lb_meldung);
  spalte->addLayout(knoepfe);

  connect(bt_speichern, &QPushButton::clicked, this, &ArbeitsblattDialog::speichernClick);
  connect(bt_drucken, &QPushButton::clicked, this, &ArbeitsblattDialog::druckenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

Auftrag ArbeitsblattDialog::auftrag() const {
  Auftrag auftrag;
  auftrag.nummer = ed_nummer->value();
  auftrag.aufgaben = ed_aufgaben->value();
  auftrag.arten = {cb_pw->isChecked(), cb_gw->isChecked(), cb_ps->isChecked(), cb_ht->isChecked(),
                   cb_einfach->isChecked()};
  return auftrag;
}

bool ArbeitsblattDialog::speichereNach(const QString& pfad) {
  QString fehler;
  if (!schreibeArbeitsblaetter(auftrag(), pfad, fehler)) {
    lb_meldung->setText(fehler);
    return false;
  }
  lb_meldung->setText(
      QStringLiteral("Gespeichert: %1 und die Lösungen in %2")
          .arg(QDir::toNativeSeparators(pfad), QDir::toNativeSeparators(loesungsPfad(pfad))));
  return true;
}

bool ArbeitsblattDialog::speichereUnter(QString pfad) {
  if (QFileInfo(pfad).suffix().isEmpty()) {
    pfad += QStringLiteral(".pdf");
  }
  QStringList vorhanden;
  for (const QString& datei : {pfad, loesungsPfad(pfad)}) {
    if (QFileInfo::exists(datei)) {
      vorhanden << QStringLiteral("„%1“").arg(QFileInfo(datei).fileName());
    }
  }
  if (!vorhanden.isEmpty()) {
    const QString frage =
        vorhanden.size() == 1
            ? QStringLiteral("Die Datei %1 gibt es schon. Soll sie ersetzt werden?")
                  .arg(vorhanden[0])
            : QStringLiteral("Die Dateien %1 und %2 gibt es schon. Sollen sie ersetzt werden?")
                  .arg(vorhanden[0], vorhanden[1]);
    if (QMessageBox::question(this, QStringLiteral("Arbeitsblatt speichern"), frage,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
      return false;
    }
  }
  return speichereNach(pfad);
}

void ArbeitsblattDialog::speichernClick() {
  // Without a home the proposal would land in the root folder, where nobody may write.
  const QDir ordner =
      qEnvironmentVariableIsEmpty("HOME") || QDir::home().isRoot() ? QDir::current() : QDir::home();
  const QString vorschlag =
      ordner.filePath(QStringLiteral("arbeitsblatt-%1.pdf").arg(ed_nummer->value()));
  // The question before replacing is ours, since it names the answer key as well.
  const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt speichern"),
                                                    vorschlag, QStringLiteral("PDF (*.pdf)"),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  if (!pfad.isEmpty()) {
    speichereUnter(pfad);
  }
}

bool ArbeitsblattDialog::drucke(QPrinter& drucker) {
  const Auftrag a = auftrag();
  QString fehler;
  bool gedruckt = false;
  if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty()) {
    // Qt's own PDF output reports no failed write and empties an old file first.
    gedruckt = schreibeDruckdatei(a, drucker.outputFileName(), drucker.pageLayout(),
                                  drucker.docName(), fehler);
  } else {
    gedruckt = druckeAuf(drucker, a, fehler);
  }
  lb_meldung->setText(gedruckt ? QStringLiteral("Arbeitsblatt und Lösungen gedruckt.")
                               : QStringLiteral("Drucken fehlgeschlagen. ") + fehler);
  return gedruckt;
}

void ArbeitsblattDialog::druckenClick() {
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setPageSize(QPageSize(QPageSize::A4));
  drucker.setDocName(QStringLiteral("Arbeitsblatt Nr. %1").arg(ed_nummer->value()));
  QPrintDialog dialog(&drucker, this);
  if (dialog.exec() == QDialog::Accepted) {
    drucke(drucker);
  }
}

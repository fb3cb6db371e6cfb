// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/moodledialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "datei/sicheredatei.h"
#include "fenster/aufgabenartwahl.h"
#include "fenster/speicherfrage.h"
#include "generation/testnummerzufall.h"
#include "plattform/ersatzheim.h"
#include "plattform/meldungszeile.h"
#include "plattform/passform.h"

namespace {

// Gathers a number, the question types and a count per type, and has them written as a question
// bank in Moodle's XML format. The widgets are the only store: `auftrag` reads them afresh for
// each save. A click runs through `speichernClick`, `speichereUnter` and `speichereNach`, which
// choose the name, settle ending and replacement, and write. Each change of the types goes through
// `typenGeaendert`, which decides whether saving is possible. Hints and outcomes share one message
// line, so the newest replaces the one before.
const QString importHinweis =
    QStringLiteral("In Moodle unter „Fragensammlung → Import → Moodle-XML-Format“ einlesen.");

}  // namespace

MoodleDialog::MoodleDialog(const Aufgabenarten& arten, int nummer, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("MoodleDialog"));
  setWindowTitle(QStringLiteral("Für Moodle exportieren"));

  ed_nummer = new QSpinBox(this);
  ed_nummer->setObjectName(QStringLiteral("ed_nummer"));
  // The range must come before the value: a new `QSpinBox` ends at 99 and would cut a larger
  // number down to that. A `nummer` outside this range is moved to its nearer end.
  ed_nummer->setRange(Testnummerzufall::kleinste, Testnummerzufall::groesste);
  ed_nummer->setValue(nummer);
  ed_nummer->setAccessibleName(QStringLiteral("Nummer der Fragensammlung"));
  ed_nummer->setAccessibleDescription(
      QStringLiteral("Dieselbe Nummer gibt dieselben Fragen, auf jedem Rechner"));

  ed_varianten = new QSpinBox(this);
  ed_varianten->setObjectName(QStringLiteral("ed_varianten"));
  ed_varianten->setRange(1, Bankauftrag::hoechstensVarianten);
  // Taken from a default `Bankauftrag`, so the dialog starts with the same count as an order in
  // which nobody set one.
  ed_varianten->setValue(Bankauftrag{}.varianten);
  ed_varianten->setAccessibleName(QStringLiteral("Fragen je Aufgabentyp"));

  typen = new Aufgabenartwahl(arten, this);

  auto* formular = new QFormLayout;
  // This form of `addRow` makes the label and ties it to the field, so the letter after "&" jumps
  // there.
  formular->addRow(QStringLiteral("&Nummer:"), ed_nummer);
  formular->addRow(QStringLiteral("&Fragen je Aufgabentyp:"), ed_varianten);

  lb_meldung = new Meldungszeile(this);
  lb_meldung->setText(importHinweis);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setAccessibleDescription(QStringLiteral("Was mit der Fragensammlung geschehen ist"));

  bt_speichern = new QPushButton(QStringLiteral("Als &XML speichern…"), this);
  bt_speichern->setObjectName(QStringLiteral("bt_speichern"));
  bt_speichern->setDefault(true);
  bt_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bt_speichern);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schliessen);

  auto* spalte = new QVBoxLayout(this);
  // A message line that appears or grows makes the dialog taller rather than squeezing the rest.
  spalte->setSizeConstraint(QLayout::SetMinimumSize);
  auto* koerper = new QVBoxLayout;
  koerper->addLayout(formular);
  koerper->addWidget(typen);
  // The message and the buttons stay in view; the rest scrolls where the screen is too small.
  spalte->addWidget(imRollbereich(koerper, this, Nachgeben::wennZuGross), 1);
  spalte->addWidget(lb_meldung);
  spalte->addLayout(knoepfe);
  // Qt would give a dialog no more than two thirds of the screen; this one gets what it needs.
  resize(sizeHint().boundedTo(freierPlatz(parent)));

  connect(bt_speichern, &QPushButton::clicked, this, &MoodleDialog::speichernClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
  connect(typen, &Aufgabenartwahl::geaendert, this, &MoodleDialog::typenGeaendert);
  // Called once by hand, because building `typen` happened before the connection: a dialog opened
  // with no type ticked must also start with saving disabled.
  typenGeaendert();
}

// A snapshot of the fields at this moment; later changes in the dialog don't reach an order
// already taken.
Bankauftrag MoodleDialog::auftrag() const {
  Bankauftrag auftrag;
  auftrag.nummer = ed_nummer->value();
  auftrag.arten = typen->arten();
  auftrag.varianten = ed_varianten->value();
  return auftrag;
}

// The drill falls back to one type when none is ticked; a bank of that would surprise.
void MoodleDialog::typenGeaendert() {
  // Runs after every change of the types. It also replaces the message of an earlier save, so
  // "Gespeichert" doesn't stand beside a selection that was never written.
  const bool gewaehlt = typen->etwasGewaehlt();
  bt_speichern->setEnabled(gewaehlt);
  lb_meldung->melde(gewaehlt ? importHinweis : Aufgabenartwahl::nichtsGewaehltText());
}

// Writes without asking about an existing file; that question belongs to `speichereUnter`.
bool MoodleDialog::speichereNach(const QString& pfad) {
  QString fehler;
  // Override cursors form a stack, so this needs exactly one restore. It comes straight after the
  // write, before success or failure is looked at, and so covers both.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool gut = schreibeMoodleBank(auftrag(), pfad, fehler);
  QApplication::restoreOverrideCursor();
  // The three texts go into one `arg` call, which fills all places in a single pass; in chained
  // calls, a "%2" inside the path would be taken for a place to fill. The size is asked only after
  // a successful write, when the file is there to be measured.
  lb_meldung->melde(gut ? QStringLiteral("Gespeichert: %1\n%2\n%3")
                              .arg(QDir::toNativeSeparators(pfad),
                                   groessenHinweis(QFileInfo(pfad).size()), importHinweis)
                        : QStringLiteral("Nicht gespeichert. ") + fehler);
  return gut;
}

// The name gets its ending before the check, so the question names the file that would be
// replaced. A no ends here with false, and nothing is written.
bool MoodleDialog::speichereUnter(const QString& name) {
  const QString pfad = mitEndung(name, QStringLiteral("xml"));
  return darfErsetzen(this, windowTitle(), {pfad}) && speichereNach(pfad);
}

void MoodleDialog::speichernClick() {
  // The number goes into the suggested name, for example "moodle-1234.xml" for 1234, so the file
  // shows which number gives these questions again.
  const QString vorschlag =
      vorschlagsOrdner().filePath(QStringLiteral("moodle-%1.xml").arg(ed_nummer->value()));
  // The question before replacing is ours, since ".xml" may be added after the dialog.
  const QString pfad = QFileDialog::getSaveFileName(this, windowTitle(), vorschlag,
                                                    QStringLiteral("Moodle XML (*.xml)"), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  // Empty after cancelling; the message line then stays as it was.
  if (!pfad.isEmpty()) {
    speichereUnter(pfad);
  }
}

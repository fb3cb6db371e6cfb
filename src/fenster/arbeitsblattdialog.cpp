// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/arbeitsblattdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "datei/sicheredatei.h"
#include "fenster/aufgabenartwahl.h"
#include "fenster/seitendrucker.h"
#include "fenster/speicherfrage.h"
#include "generation/testnummerzufall.h"
#include "plattform/druckdialog.h"
#include "plattform/ersatzheim.h"
#include "plattform/meldungszeile.h"
#include "plattform/passform.h"

namespace {

// An empty list gives an empty string and one entry gives itself, because value(0) returns a
// default string when there is no entry. From two on, all but the last are joined with commas:
// "Arbeitsblätter", "Lösungen", "Ergebnistabelle" become "Arbeitsblätter, Lösungen und
// Ergebnistabelle".
QString aufzaehlung(const QStringList& teile) {
  if (teile.size() < 2) {
    return teile.value(0);
  }
  return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
         teile.last();
}

}  // namespace

// Controls are created and preset first, then laid out, and only then connected, so no slot runs
// while some of the pointers it reads are still null. The call at the end makes up for the signals
// missed on the way.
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
  // The range has to come before the value: a new spin box ends at 99 and would cut a larger
  // number down to that. A number outside the range set here is moved to its nearer end.
  ed_nummer->setRange(Testnummerzufall::kleinste, Testnummerzufall::groesste);
  ed_nummer->setValue(nummer);
  ed_nummer->setAccessibleName(QStringLiteral("Testnummer"));
  ed_nummer->setAccessibleDescription(QStringLiteral(
      "Im Programm gibt „Test mit Testnummer“ mit dieser Nummer dieselben Aufgaben"));

  ed_klasse = new QSpinBox(this);
  ed_klasse->setObjectName(QStringLiteral("ed_klasse"));
  ed_klasse->setRange(1, Auftrag::hoechstensKlasse);
  ed_klasse->setValue(Auftrag{}.klasse);
  ed_klasse->setAccessibleName(QStringLiteral("Klassengröße"));
  ed_klasse->setAccessibleDescription(
      QStringLiteral("So viele Blätter, jedes mit eigener Testnummer ab der Testnummer"));

  // The group owns its five boxes; the cb_ pointers below are only second names for them, so they
  // can be set no earlier than this. The dialog itself asks the group, through arten() and
  // etwasGewaehlt().
  typen_ = new Aufgabenartwahl(arten, this);
  cb_pw = typen_->cb_pw;
  cb_gw = typen_->cb_gw;
  cb_ps = typen_->cb_ps;
  cb_ht = typen_->cb_ht;
  cb_einfach = typen_->cb_einfach;

  // The group must already have a layout, as the new box is added through gruppe->layout() without
  // a check. The box is the group's child and is deleted with it.
  const auto kasten = [](QGroupBox* gruppe, const char* name, const QString& text, bool an) {
    auto* box = new QCheckBox(text, gruppe);
    box->setObjectName(QLatin1String(name));
    box->setChecked(an);
    gruppe->layout()->addWidget(box);
    return box;
  };
  auto* papier = new QGroupBox(QStringLiteral("Papier"), this);
  // A layout constructed with a widget installs itself there, so the pointer need not be kept;
  // kasten finds it again through the group.
  new QVBoxLayout(papier);
  cb_kompakt = kasten(papier, "cb_kompakt",
                      QStringLiteral("Ko&mpakt: weniger Platz zum Rechnen, kurze Aufgaben "
                                     "nebeneinander"),
                      false);
  cb_beidseitig =
      kasten(papier, "cb_beidseitig",
             QStringLiteral("B&eidseitig: jedes Blatt beginnt auf einer Vorderseite"), false);
  cb_nurErgebnisse = kasten(papier, "cb_nurErgebnisse",
                            QStringLiteral("Lösungsdatei n&ur mit der Ergebnistabelle"), false);

  auto* druck = new QGroupBox(QStringLiteral("Drucken"), this);
  new QVBoxLayout(druck);
  cb_druckBlaetter = kasten(druck, "cb_druckBlaetter", QStringLiteral("Arbeits&blätter"), true);
  cb_druckLoesungen = kasten(druck, "cb_druckLoesungen", QStringLiteral("&Lösungen"), true);
  cb_druckErgebnisse =
      kasten(druck, "cb_druckErgebnisse", QStringLiteral("Er&gebnistabelle"), true);

  auto* formular = new QFormLayout;
  formular->addRow(QStringLiteral("&Aufgaben:"), ed_aufgaben);
  formular->addRow(QStringLiteral("&Testnummer:"), ed_nummer);
  formular->addRow(QStringLiteral("&Klassengröße:"), ed_klasse);

  lb_meldung = new Meldungszeile(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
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

  auto* kaesten = new QBoxLayout(QBoxLayout::LeftToRight);
  kaesten->addWidget(typen_);
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(papier);
  rechts->addWidget(druck);
  kaesten->addLayout(rechts);
  auto* koerper = new QVBoxLayout;
  koerper->addLayout(formular);
  koerper->addLayout(kaesten);

  auto* spalte = new QVBoxLayout(this);
  // A message line that appears or grows makes the dialog taller rather than squeezing the rest.
  spalte->setSizeConstraint(QLayout::SetMinimumSize);
  // The message and the buttons stay in view; the rest scrolls where the screen is too small.
  spalte->addWidget(imRollbereich(koerper, this, Nachgeben::wennZuGross, {kaesten}), 1);
  spalte->addWidget(lb_meldung);
  spalte->addLayout(knoepfe);
  // Qt would give a dialog no more than two thirds of the screen; this one gets what it needs.
  resize(sizeHint().boundedTo(freierPlatz(parent)));

  connect(bt_speichern, &QPushButton::clicked, this, &ArbeitsblattDialog::speichernClick);
  connect(bt_drucken, &QPushButton::clicked, this, &ArbeitsblattDialog::druckenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
  connect(ed_klasse, &QSpinBox::valueChanged, this, &ArbeitsblattDialog::klasseGeaendert);
  for (QCheckBox* teil : {cb_druckBlaetter, cb_druckLoesungen, cb_druckErgebnisse}) {
    connect(teil, &QCheckBox::toggled, this, &ArbeitsblattDialog::auswahlGeaendert);
  }
  connect(typen_, &Aufgabenartwahl::geaendert, this, &ArbeitsblattDialog::auswahlGeaendert);
  // The boxes got their first state before they were connected. Without this call, a preset with
  // no calculation ticked would leave both buttons enabled and show no message.
  auswahlGeaendert();
}

// A snapshot of the controls, taken anew for each save or print. Which parts to print is not in
// it; that comes from druckTeile().
Auftrag ArbeitsblattDialog::auftrag() const {
  Auftrag auftrag;
  auftrag.nummer = ed_nummer->value();
  auftrag.aufgaben = ed_aufgaben->value();
  auftrag.klasse = ed_klasse->value();
  auftrag.arten = typen_->arten();
  // Filled by position, compact first and two-sided second, so the order must match the fields of
  // satzweise. The same goes for the three values in druckTeile().
  auftrag.satzweise = {cb_kompakt->isChecked(), cb_beidseitig->isChecked()};
  auftrag.nurErgebnisse = cb_nurErgebnisse->isChecked();
  return auftrag;
}

Teile ArbeitsblattDialog::druckTeile() const {
  return {cb_druckBlaetter->isChecked(), cb_druckLoesungen->isChecked(),
          cb_druckErgebnisse->isChecked()};
}

// The last sheet's number must stay a test number.
void ArbeitsblattDialog::klasseGeaendert(int klasse) {
  // A class of 30 starting at n uses the numbers n to n + 29, so n may be at most the largest
  // number less 29; a class of 1 may use the whole range. If the current number is above the new
  // maximum, the spin box lowers it, and a smaller class later does not bring the old number back.
  ed_nummer->setMaximum(Testnummerzufall::groesste - klasse + 1);
}

// Sheets without any of the three calculations would quietly hold Prozentwert questions only,
// as the drill falls back to them; so nothing is saved or printed until one is ticked.
void ArbeitsblattDialog::auswahlGeaendert() {
  const Teile teile = druckTeile();
  const bool typen = typen_->etwasGewaehlt();
  // Saving depends on the calculations alone; the boxes under "Drucken" matter only to the print
  // button.
  bt_speichern->setEnabled(typen);
  bt_drucken->setEnabled(typen && (teile.blaetter || teile.loesungen || teile.ergebnisse));
  if (!typen) {
    lb_meldung->melde(Aufgabenartwahl::nichtsGewaehltText());
  } else if (lb_meldung->text() == Aufgabenartwahl::nichtsGewaehltText()) {
    // Only the dialog's own request to tick something is removed. A report of a finished save or
    // print stays while boxes are changed.
    lb_meldung->clear();
  }
}

// Writes without asking about existing files and takes the path as it is; speichereUnter adds the
// ending and asks first.
bool ArbeitsblattDialog::speichereNach(const QString& pfad) {
  QString fehler;
  const Auftrag a = auftrag();
  if (!schreibeArbeitsblaetter(a, pfad, fehler)) {
    lb_meldung->melde(fehler);
    return false;
  }
  // Both paths go into one arg() call, which fills the places in a single pass. With two chained
  // calls, a "%2" inside the first path would be taken for the second place.
  lb_meldung->melde(
      (a.nurErgebnisse ? QStringLiteral("Gespeichert: %1 und die Ergebnistabelle in %2")
                       : QStringLiteral("Gespeichert: %1 und die Lösungen in %2"))
          .arg(QDir::toNativeSeparators(pfad), QDir::toNativeSeparators(loesungsPfad(pfad))));
  return true;
}

// The ending is added first, because the question and the answer key's path must refer to the name
// that is really written. If replacing is refused, && stops before speichereNach and nothing is
// written.
bool ArbeitsblattDialog::speichereUnter(const QString& name) {
  const QString pfad = mitEndung(name, QStringLiteral("pdf"));
  return darfErsetzen(this, QStringLiteral("Arbeitsblatt speichern"), {pfad, loesungsPfad(pfad)}) &&
         speichereNach(pfad);
}

void ArbeitsblattDialog::speichernClick() {
  const QString vorschlag =
      vorschlagsOrdner().filePath(QStringLiteral("arbeitsblatt-%1.pdf").arg(ed_nummer->value()));
  // The question before replacing is ours, since it names the answer key as well.
  const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt speichern"),
                                                    vorschlag, QStringLiteral("PDF (*.pdf)"),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  // An empty path means the file dialog was cancelled; the message line then keeps its text.
  if (!pfad.isEmpty()) {
    speichereUnter(pfad);
  }
}

bool ArbeitsblattDialog::drucke(QPrinter& drucker) {
  const Teile teile = druckTeile();
  QStringList namen;
  if (teile.blaetter) {
    namen << QStringLiteral("Arbeitsblätter");
  }
  if (teile.loesungen) {
    namen << QStringLiteral("Lösungen");
  }
  if (teile.ergebnisse) {
    namen << QStringLiteral("Ergebnistabelle");
  }
  // The print button is disabled in this case, but drucke() is public and can be called without
  // it.
  if (namen.isEmpty()) {
    lb_meldung->melde(QStringLiteral("Nichts gedruckt: Unter „Drucken“ ist nichts gewählt."));
    return false;
  }
  const Auftrag a = auftrag();
  // The pages of all ticked parts form one list in one call, which makes them a single print job.
  const QList<Seite> seiten = seitenDerTeile(zieheFragensatz(a), a.satzweise, teile);
  QString fehler;
  const bool gedruckt = druckeSeiten(drucker, seiten, fehler);
  // The + binds more tightly than ?:, so the reason is added to the failure message only.
  lb_meldung->melde(gedruckt ? QStringLiteral("Gedruckt: %1.").arg(aufzaehlung(namen))
                             : QStringLiteral("Drucken fehlgeschlagen. ") + fehler);
  return gedruckt;
}

void ArbeitsblattDialog::druckenClick() {
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setPageSize(QPageSize(QPageSize::A4));
  const int erste = ed_nummer->value();
  // The first sheet counts too, hence the - 1: number 100 and a class of 30 end at 129, and the
  // job is named "Arbeitsblätter Nr. 100 bis 129". A class of 1 gives equal numbers and the
  // singular name.
  const int letzte = erste + ed_klasse->value() - 1;
  drucker.setDocName(erste == letzte
                         ? QStringLiteral("Arbeitsblatt Nr. %1").arg(erste)
                         : QStringLiteral("Arbeitsblätter Nr. %1 bis %2").arg(erste).arg(letzte));
  // Without a printer Qt has chosen a PDF file.
  if (const QString ohne = ohneDruckerKeinDruckdialog();
      drucker.outputFormat() != QPrinter::NativeFormat && !ohne.isEmpty()) {
    // Reached only if the printer is not a native one and there is a reason to show; with an empty
    // reason the print dialog still opens.
    lb_meldung->melde(QStringLiteral("Nichts gedruckt: ") + ohne);
    return;
  }
  // The dialog stores the user's choices in drucker, which drucke() then prints with.
  QPrintDialog dialog(&drucker, this);
  // What to print is chosen here, by part; a page range would cut a sheet apart.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() == QDialog::Accepted) {
    drucke(drucker);
  }
}

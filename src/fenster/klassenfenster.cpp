// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/klassenfenster.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "datei/sicheredatei.h"
#include "fenster/seitendrucker.h"
#include "fenster/speicherfrage.h"
#include "klasse/uebersichtstabellen.h"
#include "plattform/druckdialog.h"
#include "plattform/einstellungsdatei.h"
#include "plattform/ersatzheim.h"

// Turns the chosen CSV exports of a class into sortable tables and into pages for a PDF or the
// printer. A choice of files goes through lies(), which reads them into klasse_, to zeige(), which
// sets the pages in ausgabe_ and rebuilds the tabs. Saving and printing read only ausgabe_, so
// they give out the state of the last zeige(). A new test number runs zeige() again, while a new
// limit only runs markiere(), which recolours the pupils' table and leaves the pages as they are.
const QString KlassenFenster::anteilSpalte = QStringLiteral("Richtig (%)");

namespace {

// The folder of the last choice is stored under this key; with another key the stored folder is no
// longer found.
const QString ordnerSchluessel = QStringLiteral("klassenuebersicht/ordner");
const QColor markiert(255, 200, 200);

// A cell that sorts figures as figures: "9" before "10", "–" before all.
class Zelle : public QTableWidgetItem {
 public:
  // zahl is set per column by neueTabelle(), so the cells compared within a column agree on how
  // they sort.
  Zelle(const QString& text, bool zahl) : QTableWidgetItem(text), zahl_(zahl) {
    if (zahl) {
      setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }

  // QTableWidget sorts its items through this operator, so overriding it is enough to change the
  // order behind a header click.
  bool operator<(const QTableWidgetItem& andere) const override {
    if (!zahl_) {
      return text().localeAwareCompare(andere.text()) < 0;
    }
    return wert(text()) < wert(andere.text());
  }

 private:
  // Only the part before the first space counts, with the decimal comma made a point: "66,7 %"
  // gives 66.7. Text that is no number gives -1, which puts it below 0 and so before the figures
  // in ascending order.
  static double wert(QString text) {
    text.replace(u',', u'.');
    bool gelesen = false;
    const double zahl = text.section(u' ', 0, 0).toDouble(&gelesen);
    return gelesen ? zahl : -1.0;
  }

  bool zahl_;
};

// The caller passes the parent, which owns the table; the table in turn owns its cells.
QTableWidget* neueTabelle(const Tabelle& tabelle, QWidget* eltern) {
  auto* ansicht = new QTableWidget(static_cast<int>(tabelle.zeilen.size()),
                                   static_cast<int>(tabelle.kopf.size()), eltern);
  ansicht->setAccessibleName(tabelle.titel);
  ansicht->setHorizontalHeaderLabels(tabelle.kopf);
  ansicht->verticalHeader()->hide();
  ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
  ansicht->setTabKeyNavigation(false);  // Tab goes on to the buttons
  // The cells go in while sorting is still off. With it on, a cell set in the sort column could
  // move its row, and the rest of that row would land in another one.
  for (int zeile = 0; zeile < tabelle.zeilen.size(); ++zeile) {
    const QStringList& zellen = tabelle.zeilen.at(zeile);
    for (int spalte = 0; spalte < zellen.size(); ++spalte) {
      // value() rather than at(): a column without an entry in zahlen counts as text instead of
      // reading past the end.
      ansicht->setItem(zeile, spalte, new Zelle(zellen.at(spalte), tabelle.zahlen.value(spalte)));
    }
  }
  // In the order of the list, by the first column, until a header is clicked.
  ansicht->setSortingEnabled(true);
  ansicht->sortByColumn(0, Qt::AscendingOrder);
  ansicht->resizeColumnsToContents();  // the sort mark included
  ansicht->horizontalHeader()->setStretchLastSection(true);
  return ansicht;
}

}  // namespace

KlassenFenster::KlassenFenster(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KlassenFenster"));
  setWindowTitle(QStringLiteral("Klassenübersicht"));

  bt_dateien = new QPushButton(QStringLiteral("&Exporte wählen…"), this);
  bt_dateien->setObjectName(QStringLiteral("bt_dateien"));
  bt_dateien->setAccessibleDescription(
      QStringLiteral("Die CSV-Exporte der Schülerinnen und Schüler, mehrere auf einmal"));
  ed_testnummer = new QSpinBox(this);
  ed_testnummer->setObjectName(QStringLiteral("ed_testnummer"));
  ed_testnummer->setRange(0, 999999);
  // A spin box shows this text in place of its minimum, so 0 reads as "keine"; zeige() takes 0 as
  // no test number.
  ed_testnummer->setSpecialValueText(QStringLiteral("keine"));
  ed_testnummer->setAccessibleName(QStringLiteral("Testnummer für die Aufgabenanalyse"));
  ed_grenze = new QSpinBox(this);
  ed_grenze->setObjectName(QStringLiteral("ed_grenze"));
  ed_grenze->setRange(0, 100);
  ed_grenze->setValue(60);
  ed_grenze->setSuffix(QStringLiteral(" %"));
  ed_grenze->setAccessibleName(QStringLiteral("Markieren unter diesem Anteil richtig"));
  lb_stand = new QLabel(QStringLiteral("Noch keine Exporte gewählt."), this);
  lb_stand->setObjectName(QStringLiteral("lb_stand"));
  lb_stand->setAccessibleName(QStringLiteral("Stand"));
  tb_tabellen = new QTabWidget(this);
  tb_tabellen->setObjectName(QStringLiteral("tb_tabellen"));
  tb_tabellen->setAccessibleName(QStringLiteral("Tabellen der Übersicht"));
  lb_meldung = new Meldungszeile(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setAccessibleName(QStringLiteral("Meldung"));
  bt_speichern = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
  bt_speichern->setObjectName(QStringLiteral("bt_speichern"));
  bt_drucken = new QPushButton(QStringLiteral("&Drucken…"), this);
  bt_drucken->setObjectName(QStringLiteral("bt_drucken"));
  bt_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));

  auto* oben = new QHBoxLayout;
  oben->addWidget(bt_dateien);
  auto* nummerText = new QLabel(QStringLiteral("&Testnummer:"), this);
  nummerText->setBuddy(ed_testnummer);
  oben->addWidget(nummerText);
  oben->addWidget(ed_testnummer);
  auto* grenzeText = new QLabel(QStringLiteral("&Markieren unter:"), this);
  grenzeText->setBuddy(ed_grenze);
  oben->addWidget(grenzeText);
  oben->addWidget(ed_grenze);
  oben->addStretch();
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bt_speichern);
  knoepfe->addWidget(bt_drucken);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schliessen);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(oben);
  spalte->addWidget(lb_stand);
  spalte->addWidget(tb_tabellen, 1);
  spalte->addWidget(lb_meldung);
  spalte->addLayout(knoepfe);

  connect(bt_dateien, &QPushButton::clicked, this, &KlassenFenster::dateienClick);
  // zeige() rebuilds all tables, so it waits until the number is complete, at Enter or when the
  // field loses the focus. The limit below only recolours cells and can follow each change at
  // once.
  connect(ed_testnummer, &QSpinBox::editingFinished, this, &KlassenFenster::zeige);
  connect(ed_grenze, &QSpinBox::valueChanged, this, &KlassenFenster::markiere);
  connect(bt_speichern, &QPushButton::clicked, this, &KlassenFenster::speichernClick);
  connect(bt_drucken, &QPushButton::clicked, this, &KlassenFenster::druckenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
  // There is nothing to save or print until zeige() has found at least one pupil.
  bt_speichern->setEnabled(false);
  bt_drucken->setEnabled(false);
  bt_dateien->setDefault(true);
  resize(900, 600);
}

void KlassenFenster::dateienClick() {
  const auto einstellungen =
      kontoEinstellungen(QStringLiteral("prozenttrainer"), QStringLiteral("prozenttrainer"));
  const QString ordner =
      einstellungen->value(ordnerSchluessel, vorschlagsOrdner().absolutePath()).toString();
  const QStringList gewaehlt = QFileDialog::getOpenFileNames(
      this, QStringLiteral("Exporte der Klasse wählen"), ordner, QStringLiteral("CSV (*.csv)"));
  // The list is empty after a cancel. Returning here keeps the tables shown, and constFirst()
  // below needs at least one entry.
  if (gewaehlt.isEmpty()) {
    return;
  }
  einstellungen->setValue(ordnerSchluessel, QFileInfo(gewaehlt.constFirst()).absolutePath());
  lies(gewaehlt);
}

void KlassenFenster::lies(const QStringList& dateien) {
  dateien_ = dateien;
  // A fresh object drops the pupils and messages of the earlier choice; the files of this choice
  // then add up in it.
  klasse_ = Klassendaten();
  for (const QString& datei : dateien) {
    klasse_.liesDatei(datei);
  }
  zeige();
}

void KlassenFenster::zeige() {
  if (dateien_.isEmpty()) {
    return;
  }
  // 0 becomes nullopt, while 1 and above are passed on as the number.
  const std::optional<int> nummer =
      ed_testnummer->value() > 0 ? std::optional<int>(ed_testnummer->value()) : std::nullopt;
  // Taken once, so that the pages and the line above the tables carry the same day even around
  // midnight.
  const QDate heute = QDate::currentDate();
  ausgabe_ = setzeUebersicht(klasse_, nummer, heute);
  // Read before the tabs go, so that a new test number leaves the user on the tab they were
  // looking at.
  const int vorher = tb_tabellen->currentIndex();
  // removeTab() only takes the page out and does not delete it, hence the delete. The remaining
  // tabs move up, so index 0 is right until none is left.
  while (tb_tabellen->count() > 0) {
    QWidget* seite = tb_tabellen->widget(0);
    tb_tabellen->removeTab(0);
    delete seite;
  }
  // The old table has just been deleted, and the null also tells the loop below to take the first
  // new one.
  schuelerTabelle_ = nullptr;
  const Klassenuebersicht uebersicht = werteAus(klasse_, nummer);
  for (const Tabelle& tabelle : uebersichtsTabellen(uebersicht, klasse_.meldungen())) {
    QTableWidget* ansicht = neueTabelle(tabelle, tb_tabellen);
    if (schuelerTabelle_ == nullptr) {
      schuelerTabelle_ = ansicht;  // the pupils come first
    }
    tb_tabellen->addTab(ansicht, tabelle.titel);
  }
  // Without tabs before, vorher is -1 and the first tab is chosen. If there are now fewer tabs
  // than vorher needs, Qt ignores the index and the first one stays.
  tb_tabellen->setCurrentIndex(std::max(vorher, 0));
  lb_stand->setText(
      uebersichtsStand(heute, klasse_.schueler().size(), klasse_.dateien(), klasse_.zeilen()));
  const bool etwas = !klasse_.schueler().isEmpty();
  bt_speichern->setEnabled(etwas);
  bt_drucken->setEnabled(etwas);
  bt_speichern->setDefault(etwas);
  lb_meldung->melde(etwas ? (klasse_.meldungen().isEmpty()
                                 ? QString()
                                 : QStringLiteral("Nicht alles ließ sich lesen: %1 Meldungen, "
                                                  "siehe „Nicht gelesen“.")
                                       .arg(klasse_.meldungen().size()))
                          : QStringLiteral("In den gewählten Dateien ist kein Export lesbar."));
  // The new cells come without colour, so the limit has to be applied again.
  markiere();
}

void KlassenFenster::markiere() {
  if (schuelerTabelle_ == nullptr) {
    return;
  }
  // The column is found by its header text, so it may move within the table. If it is missing, -1
  // stays and no row is marked.
  int spalte = -1;
  for (int i = 0; i < schuelerTabelle_->columnCount(); ++i) {
    if (schuelerTabelle_->horizontalHeaderItem(i)->text() == anteilSpalte) {
      spalte = i;
    }
  }
  for (int zeile = 0; zeile < schuelerTabelle_->rowCount(); ++zeile) {
    const QTableWidgetItem* anteil = spalte >= 0 ? schuelerTabelle_->item(zeile, spalte) : nullptr;
    bool gelesen = false;
    const double wert =
        anteil != nullptr
            ? anteil->text().section(u' ', 0, 0).replace(u',', u'.').toDouble(&gelesen)
            : 0.0;
    // The limit itself is not below: at 60, "59,9" is marked and "60" is not. A share that is no
    // number, such as "–", stays unmarked at any limit.
    const bool darunter = gelesen && wert < ed_grenze->value();
    for (int s = 0; s < schuelerTabelle_->columnCount(); ++s) {
      QTableWidgetItem* zelle = schuelerTabelle_->item(zeile, s);
      // A row with fewer cells than the header has no item in the remaining columns.
      if (zelle == nullptr) {
        continue;
      }
      // The empty brush takes off a mark from an earlier run, for instance after the limit was
      // lowered; the empty QVariant below does the same for the spoken text.
      zelle->setBackground(darunter ? QBrush(markiert) : QBrush());
      // A screen reader hears the mark with the name.
      zelle->setData(
          Qt::AccessibleTextRole,
          darunter && s == 0 ? zelle->text() + QStringLiteral(", unter der Marke") : QVariant());
    }
  }
}

bool KlassenFenster::speichereNach(const QString& pfad) {
  QString fehler;
  if (!schreibeUebersicht(ausgabe_, pfad, QString(), fehler)) {
    lb_meldung->melde(fehler);
    return false;
  }
  lb_meldung->melde(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(pfad)));
  return true;
}

bool KlassenFenster::speichereUnter(const QString& name) {
  const QString pfad = mitEndung(name, QStringLiteral("pdf"));
  // The question is about the name with its ending, the one really written. After a no, && stops
  // before speichereNach() and the result is false.
  return darfErsetzen(this, QStringLiteral("Klassenübersicht speichern"), {pfad}) &&
         speichereNach(pfad);
}

void KlassenFenster::speichernClick() {
  // Proposes the folder of the exports on show, so that the overview lands beside them.
  const QString ordner = dateien_.isEmpty() ? vorschlagsOrdner().absolutePath()
                                            : QFileInfo(dateien_.constFirst()).absolutePath();
  // The question before replacing is ours: the dialog would ask about the name as typed, not
  // about the one with its ending.
  const QString pfad = QFileDialog::getSaveFileName(
      this, QStringLiteral("Klassenübersicht speichern"),
      QDir(ordner).filePath(QStringLiteral("Klassenuebersicht-%1.pdf")
                                .arg(QDate::currentDate().toString(Qt::ISODate))),
      QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontConfirmOverwrite);
  // The path is empty when the dialog was cancelled; nothing is written and the message line
  // stays.
  if (!pfad.isEmpty()) {
    speichereUnter(pfad);
  }
}

bool KlassenFenster::drucke(QPrinter& drucker) {
  QString fehler;
  // Prints the pages kept from the last zeige(); the order in which the tables were sorted on
  // screen does not reach them.
  const bool gedruckt = druckeSeiten(drucker, ausgabe_.seiten, fehler);
  lb_meldung->melde(gedruckt ? QStringLiteral("Gedruckt.")
                             : QStringLiteral("Drucken fehlgeschlagen. ") + fehler);
  return gedruckt;
}

void KlassenFenster::druckenClick() {
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setPageSize(QPageSize(QPageSize::A4));
  drucker.setDocName(QStringLiteral("Klassenübersicht"));
  // Without a printer Qt has chosen a PDF file.
  if (const QString ohne = ohneDruckerKeinDruckdialog();
      drucker.outputFormat() != QPrinter::NativeFormat && !ohne.isEmpty()) {
    // Ends before the print dialog opens, with the reason in the message line.
    lb_meldung->melde(QStringLiteral("Nichts gedruckt: ") + ohne);
    return;
  }
  QPrintDialog dialog(&drucker, this);
  // The dialog writes the choices into drucker itself, which is why the same object goes on to
  // drucke().
  if (dialog.exec() == QDialog::Accepted) {
    drucke(drucker);
  }
}

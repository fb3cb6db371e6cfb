// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/fortschrittfenster.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "fenster/auswertung.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/fehlerheft.h"
#include "fortschritt/stufen.h"
#include "fortschritt/verlauf.h"
#include "plattform/bestaetigung.h"
#include "plattform/ersatzheim.h"
#include "plattform/schirmgroesse.h"
#include "protokoll/zusammenfassung.h"

namespace {

QString schuelerName(const Schueler& schueler) {
  return schueler.name.isEmpty() ? QStringLiteral("(ohne Namen)") : schueler.name;
}

QTableWidget* neueTabelle(QWidget* eltern, const char* name, const QString& zugang,
                          const QStringList& kopf) {
  auto* tabelle = new QTableWidget(0, static_cast<int>(kopf.size()), eltern);
  tabelle->setObjectName(QLatin1String(name));
  tabelle->setAccessibleName(zugang);
  tabelle->setHorizontalHeaderLabels(kopf);
  tabelle->verticalHeader()->hide();
  tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  tabelle->setTabKeyNavigation(false);
  tabelle->horizontalHeader()->setStretchLastSection(true);
  return tabelle;
}

// A row whose first cell, where the focus lands, reads the whole row for a screen reader.
void setzeZeile(QTableWidget* tabelle, int zeile, const QStringList& texte) {
  QStringList gesprochen;
  for (int spalte = 0; spalte < texte.size(); ++spalte) {
    gesprochen << tabelle->horizontalHeaderItem(spalte)->text() + QStringLiteral(": ") +
                      texte[spalte];
  }
  for (int spalte = 0; spalte < texte.size(); ++spalte) {
    auto* zelle = new QTableWidgetItem(texte[spalte]);
    zelle->setData(Qt::AccessibleTextRole,
                   spalte == 0 ? gesprochen.join(QStringLiteral(", ")) : gesprochen[spalte]);
    tabelle->setItem(zeile, spalte, zelle);
  }
}

QString anteilText(int richtig, int gezaehlt) {
  if (gezaehlt == 0) {
    return QStringLiteral("–");
  }
  return QStringLiteral("%1 von %2 (%3 %)")
      .arg(richtig)
      .arg(gezaehlt)
      .arg(std::lround(100.0 * richtig / gezaehlt));
}

// Which name new tests go to, said whenever it changes.
QString gewaehltText(const QString& name) {
  return QStringLiteral("„%1“ ist jetzt gewählt; neue Tests gehören zu diesem Namen.").arg(name);
}

}  // namespace

FortschrittFenster::FortschrittFenster(Speicher& speicher, const QString& stoerung, int minuten,
                                       QWidget* parent)
    : QDialog(parent), speicher_(speicher) {
  setObjectName(QStringLiteral("Fortschritt"));
  setWindowTitle(QStringLiteral("Fortschritt"));
  erstelleControls();
  cb_dauer->setCurrentIndex(minuten >= 15 ? 2 : minuten >= 10 ? 1 : 0);
  fuelleSchueler();
  zeigeSchueler();
  // The drill's trouble first, then what reading the store just said, then a file put aside.
  QStringList meldungen{stoerung, lb_meldung->text(), speicher_.hinweis()};
  meldungen.removeAll(QString());
  melde(meldungen.join(u'\n'));
  // Wide enough for the plot's table and the list of tests side by side, as far as the screen
  // allows.
  resize(aufDemSchirm(QSize(1180, 720), parent));
}

void FortschrittFenster::erstelleControls() {
  cb_schueler = new QComboBox(this);
  cb_schueler->setObjectName(QStringLiteral("cb_schueler"));
  cb_schueler->setAccessibleName(QStringLiteral("Schülerin oder Schüler"));
  bt_neuerSchueler = new QPushButton(QStringLiteral("&Hinzufügen…"), this);
  bt_neuerSchueler->setObjectName(QStringLiteral("bt_neuerSchueler"));
  bt_neuerSchueler->setAccessibleDescription(
      QStringLiteral("Eine weitere Schülerin oder einen weiteren Schüler an diesem Rechner"));
  bt_loeschen = new QPushButton(QStringLiteral("&Löschen…"), this);
  bt_loeschen->setObjectName(QStringLiteral("bt_loeschen"));
  bt_loeschen->setAccessibleDescription(
      QStringLiteral("Löscht alle Tests der gewählten Schülerin oder des gewählten Schülers"));
  auto* wer = new QHBoxLayout;
  auto* werText = new QLabel(QStringLiteral("&Schüler:"), this);
  werText->setBuddy(cb_schueler);
  wer->addWidget(werText);
  wer->addWidget(cb_schueler, 1);
  wer->addWidget(bt_neuerSchueler);
  wer->addWidget(bt_loeschen);

  tb_stufen = neueTabelle(
      this, "tb_stufen", QStringLiteral("Stufe je Bereich"),
      {QStringLiteral("Bereich"), QStringLiteral("Stufe"), QStringLiteral("letzte Antworten")});
  tb_stufen->setRowCount(static_cast<int>(bereiche().size()));
  tb_stufen->horizontalHeader()->resizeSection(0, 230);
  tb_stufen->horizontalHeader()->resizeSection(1, 100);
  // Always six rows: all of them in sight, none behind a scroll bar.
  tb_stufen->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

  im_verlauf = new Verlaufsbild(this);
  tb_verlauf =
      neueTabelle(this, "tb_verlauf", QStringLiteral("Verlauf als Tabelle"),
                  {QStringLiteral("Tag"), QStringLiteral("Bereich"), QStringLiteral("richtig")});

  tb_tests =
      neueTabelle(this, "tb_tests", QStringLiteral("Bisherige Tests"),
                  {QStringLiteral("Beginn"), QStringLiteral("Länge"), QStringLiteral("Testnummer"),
                   QStringLiteral("Art"), QStringLiteral("richtig")});
  // Few and short cells: each column as wide as its widest, the rest scrolls.
  for (QTableWidget* tabelle : {tb_verlauf, tb_tests}) {
    tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  // Beside the plot an area's name takes two lines at most, so that the share right stays in
  // sight.
  const QFontMetrics masse = tb_verlauf->fontMetrics();
  int breite = 0;
  for (const Bereich& bereich : bereiche()) {
    const QStringList woerter = bereich.name.split(u' ');
    int zweiZeilen = masse.horizontalAdvance(bereich.name);
    for (qsizetype i = 1; i < woerter.size(); ++i) {
      zweiZeilen =
          std::min(zweiZeilen, std::max(masse.horizontalAdvance(woerter.mid(0, i).join(u' ')),
                                        masse.horizontalAdvance(woerter.mid(i).join(u' '))));
    }
    breite = std::max(breite, zweiZeilen);
  }
  tb_verlauf->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  tb_verlauf->horizontalHeader()->resizeSection(1, breite + 16);
  tb_verlauf->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  bt_oeffnen = new QPushButton(QStringLiteral("Test ö&ffnen"), this);
  bt_oeffnen->setObjectName(QStringLiteral("bt_oeffnen"));
  bt_oeffnen->setAccessibleDescription(
      QStringLiteral("Zeigt die Auswertung des gewählten Tests mit allen Lösungswegen"));

  lb_fehlerheft = new QLabel(this);
  lb_fehlerheft->setObjectName(QStringLiteral("lb_fehlerheft"));
  lb_fehlerheft->setWordWrap(true);
  cb_dauer = new QComboBox(this);
  cb_dauer->setObjectName(QStringLiteral("cb_dauer"));
  cb_dauer->setAccessibleName(QStringLiteral("Testzeit"));
  cb_dauer->addItems(
      {QStringLiteral("5 Minuten"), QStringLiteral("10 Minuten"), QStringLiteral("15 Minuten")});
  bt_fehlerheft = new QPushButton(QStringLiteral("F&ehlerheft üben"), this);
  bt_fehlerheft->setObjectName(QStringLiteral("bt_fehlerheft"));
  bt_fehlerheft->setAccessibleDescription(QStringLiteral(
      "Neuer Test, der mit den Aufgaben des Fehlerhefts beginnt, die ältesten zuerst"));
  bt_gezielt = new QPushButton(QStringLiteral("&Gezielt üben"), this);
  bt_gezielt->setObjectName(QStringLiteral("bt_gezielt"));
  bt_gezielt->setAccessibleDescription(
      QStringLiteral("Neuer Test, der die Bereiche mit der niedrigsten Stufe öfter fragt"));

  bt_exportieren = new QPushButton(QStringLiteral("E&xportieren…"), this);
  bt_exportieren->setObjectName(QStringLiteral("bt_exportieren"));
  bt_exportieren->setAccessibleDescription(
      QStringLiteral("Speichert alle Antworten als CSV-Datei für eine Tabellenkalkulation"));
  bt_schliessen = new QPushButton(QStringLiteral("S&chließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  bt_schliessen->setDefault(true);

  lb_meldung = new QLabel(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setWordWrap(true);
  lb_meldung->setAccessibleDescription(QStringLiteral("Meldungen zum Speicher"));

  auto* stufen = new QGroupBox(QStringLiteral("Stufe je Bereich"), this);
  (new QVBoxLayout(stufen))->addWidget(tb_stufen);
  auto* verlauf = new QGroupBox(QStringLiteral("Anteil richtig je Tag"), this);
  auto* verlaufZeile = new QHBoxLayout(verlauf);
  verlaufZeile->addWidget(im_verlauf, 1);
  verlaufZeile->addWidget(tb_verlauf, 1);
  auto* tests = new QGroupBox(QStringLiteral("Bisherige Tests"), this);
  auto* testSpalte = new QVBoxLayout(tests);
  testSpalte->addWidget(tb_tests);
  testSpalte->addWidget(bt_oeffnen, 0, Qt::AlignLeft);
  auto* ueben = new QGroupBox(QStringLiteral("Üben"), this);
  auto* uebenSpalte = new QVBoxLayout(ueben);
  uebenSpalte->addWidget(lb_fehlerheft);
  auto* dauer = new QFormLayout;
  dauer->addRow(QStringLiteral("&Testzeit:"), cb_dauer);
  uebenSpalte->addLayout(dauer);
  uebenSpalte->addWidget(bt_fehlerheft);
  uebenSpalte->addWidget(bt_gezielt);
  uebenSpalte->addStretch();

  auto* oben = new QHBoxLayout;
  oben->addWidget(stufen, 3);
  oben->addWidget(ueben, 2);
  auto* unten = new QHBoxLayout;
  unten->addWidget(verlauf, 3);
  unten->addWidget(tests, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bt_exportieren);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schliessen);
  auto* ganz = new QVBoxLayout(this);
  ganz->addLayout(wer);
  ganz->addLayout(oben);
  ganz->addLayout(unten, 1);
  ganz->addWidget(lb_meldung);
  ganz->addLayout(knoepfe);

  connect(cb_schueler, &QComboBox::activated, this, [this](int index) {
    const bool gewaehlt = speicher_.waehleSchueler(cb_schueler->itemData(index).toInt());
    melde(gewaehlt ? gewaehltText(cb_schueler->itemText(index)) : speicher_.letzterFehler());
    zeigeSchueler();
  });
  connect(bt_neuerSchueler, &QPushButton::clicked, this, &FortschrittFenster::neuerSchuelerClick);
  connect(bt_loeschen, &QPushButton::clicked, this, &FortschrittFenster::loeschenClick);
  connect(bt_oeffnen, &QPushButton::clicked, this, &FortschrittFenster::oeffnenClick);
  connect(tb_tests, &QTableWidget::cellActivated, this, [this] { oeffnenClick(); });
  tb_tests->installEventFilter(this);
  connect(bt_fehlerheft, &QPushButton::clicked, this, [this] { done(fehlerheftUeben); });
  connect(bt_gezielt, &QPushButton::clicked, this, [this] { done(gezieltUeben); });
  connect(bt_exportieren, &QPushButton::clicked, this, &FortschrittFenster::exportierenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

bool FortschrittFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The list passes Enter on once it has opened the review, and the dialog would then press
  // "Schließen": the window would close with the review.
  if (objekt == tb_tests && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      oeffnenClick();
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

int FortschrittFenster::minuten() const {
  return 5 * (cb_dauer->currentIndex() + 1);
}

void FortschrittFenster::melde(const QString& text) {
  lb_meldung->setText(text);
  lb_meldung->setVisible(!text.isEmpty());
}

void FortschrittFenster::fuelleSchueler() {
  cb_schueler->clear();
  const int aktuell = speicher_.aktuellerSchueler();
  for (const Schueler& schueler : speicher_.schueler()) {
    cb_schueler->addItem(schuelerName(schueler), schueler.id);
    if (schueler.id == aktuell) {
      cb_schueler->setCurrentIndex(cb_schueler->count() - 1);
    }
  }
}

void FortschrittFenster::zeigeSchueler() {
  const int id = speicher_.aktuellerSchueler();
  const QList<Antwort> antworten = speicher_.antworten(id);
  if (!speicher_.letzterFehler().isEmpty()) {
    melde(speicher_.letzterFehler());
  }
  fuelleStufen(antworten);
  fuelleVerlauf(antworten);
  tests_ = speicher_.tests(id);
  fuelleTests();
  zuUeben_ = fehlerheft(antworten);
  lb_fehlerheft->setText(
      zuUeben_.isEmpty()
          ? QStringLiteral("Das Fehlerheft ist leer.")
          : QStringLiteral("Im Fehlerheft: %1 Aufgabe%2. Eine Aufgabe verlässt es, wenn du sie an "
                           "zwei verschiedenen Tagen richtig gelöst hast.")
                .arg(zuUeben_.size())
                .arg(zuUeben_.size() == 1 ? QString() : QStringLiteral("n")));
  bt_fehlerheft->setEnabled(!zuUeben_.isEmpty());
  bt_oeffnen->setEnabled(!tests_.isEmpty());
}

void FortschrittFenster::fuelleStufen(const QList<Antwort>& antworten) {
  stufen_ = stufenJeBereich(antworten);
  const QList<QList<const Antwort*>> letzte = letzteJeBereich(antworten);
  const QList<Bereich>& liste = bereiche();
  for (int b = 0; b < liste.size(); ++b) {
    const QList<const Antwort*>& bereich = letzte[b];
    const auto richtig = std::count_if(bereich.cbegin(), bereich.cend(),
                                       [](const Antwort* a) { return a->richtig(); });
    setzeZeile(tb_stufen, b,
               {liste[b].name, stufenName(stufen_[b]),
                anteilText(static_cast<int>(richtig), static_cast<int>(bereich.size()))});
  }
}

void FortschrittFenster::fuelleVerlauf(const QList<Antwort>& antworten) {
  const QList<QList<Tageswert>> tage = verlauf(antworten);
  im_verlauf->zeige(tage);
  tb_verlauf->setRowCount(0);
  // Newest day first: what the pupil looks for.
  QList<std::pair<Tageswert, int>> zeilen;
  for (int b = 0; b < tage.size(); ++b) {
    for (const Tageswert& wert : tage[b]) {
      zeilen.append({wert, b});
    }
  }
  std::stable_sort(zeilen.begin(), zeilen.end(),
                   [](const auto& a, const auto& b) { return a.first.tag > b.first.tag; });
  tb_verlauf->setRowCount(static_cast<int>(zeilen.size()));
  for (int i = 0; i < zeilen.size(); ++i) {
    const auto& [wert, b] = zeilen[i];
    setzeZeile(tb_verlauf, i,
               {wert.tag.toString(QStringLiteral("dd.MM.yyyy")), bereiche()[b].name,
                anteilText(wert.richtig, wert.gezaehlt)});
  }
}

void FortschrittFenster::fuelleTests() {
  tb_tests->setRowCount(static_cast<int>(tests_.size()));
  for (int i = 0; i < tests_.size(); ++i) {
    const Testuebersicht& test = tests_[i];
    setzeZeile(tb_tests, i,
               {test.beginn.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                QStringLiteral("%1 min").arg(test.sekunden / 60),
                test.testNummer == 0 ? QStringLiteral("–") : QString::number(test.testNummer),
                testartName(test.art), anteilText(test.richtig, test.gezaehlt)});
  }
  if (!tests_.isEmpty()) {
    tb_tests->setCurrentCell(0, 0);
  }
}

void FortschrittFenster::neuerSchuelerClick() {
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, QStringLiteral("Schüler hinzufügen"), QStringLiteral("Name:"),
                            QLineEdit::Normal, QString(), &ok);
  if (ok) {
    legeAn(name);
  }
}

bool FortschrittFenster::legeAn(const QString& name) {
  const std::optional<int> id = speicher_.legeSchuelerAn(name);
  if (!id || !speicher_.waehleSchueler(*id)) {
    melde(speicher_.letzterFehler());
    return false;
  }
  fuelleSchueler();
  zeigeSchueler();
  melde(gewaehltText(cb_schueler->currentText()));
  return true;
}

void FortschrittFenster::loeschenClick() {
  const int id = speicher_.aktuellerSchueler();
  const QString name = cb_schueler->currentText();
  const Bestaetigung frage{
      QMessageBox::Warning,
      QStringLiteral("Fortschritt löschen"),
      QStringLiteral("Den ganzen Fortschritt von „%1“ löschen: %2 Test%3 mit allen Antworten? "
                     "Das lässt sich nicht rückgängig machen.")
          .arg(name)
          .arg(tests_.size())
          .arg(tests_.size() == 1 ? QString() : QStringLiteral("s")),
      QStringLiteral("&Löschen"),
      QMessageBox::DestructiveRole,
      QStringLiteral("LoeschenFrage")};
  if (!bestaetigt(frage, this)) {
    return;
  }
  if (!speicher_.loescheSchueler(id)) {
    melde(speicher_.letzterFehler());
    return;
  }
  fuelleSchueler();
  zeigeSchueler();
  melde(QStringLiteral("Der Fortschritt von „%1“ ist gelöscht.").arg(name));
}

void FortschrittFenster::oeffnenClick() {
  const int zeile = tb_tests->currentRow();
  if (zeile < 0 || zeile >= tests_.size()) {
    return;
  }
  const Testprotokoll protokoll = speicher_.protokoll(tests_[zeile].id);
  if (!speicher_.letzterFehler().isEmpty()) {
    melde(speicher_.letzterFehler());
  }
  Auswertung fenster(protokoll, this);
  if (fenster.exec() == Auswertung::fehlerUeben) {
    zuUeben_ = protokoll.nachzuholende();
    done(fehlerUeben);
  }
}

void FortschrittFenster::exportierenClick() {
  const QString pfad =
      QFileDialog::getSaveFileName(this, QStringLiteral("Fortschritt exportieren"),
                                   vorschlagsOrdner().filePath(QStringLiteral("fortschritt.csv")),
                                   QStringLiteral("CSV (*.csv)"));
  if (!pfad.isEmpty()) {
    exportiereNach(pfad);
  }
}

bool FortschrittFenster::exportiereNach(const QString& pfad) {
  QString fehler;
  if (!exportiere(speicher_, pfad, speicher_.aktuellerSchueler(), fehler)) {
    melde(fehler);
    return false;
  }
  melde(QStringLiteral("Exportiert nach %1").arg(QDir::toNativeSeparators(pfad)));
  return true;
}

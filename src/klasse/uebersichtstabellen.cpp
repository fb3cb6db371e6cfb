// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/uebersichtstabellen.h"

#include <algorithm>

#include "protokoll/zusammenfassung.h"

namespace {

// Turns the evaluated class into tables of finished text. Each builder sets up a title, the column
// heads and one flag per column in `zahlen`, then adds the rows in the order the evaluation gives
// them. Heads, flags and cells are matched by position alone, so a new column needs an entry in
// all three. uebersichtsTabellen decides which tables appear and in what order, while the small
// helpers format counts, percentages and dates alike everywhere.
QString zahl(qint64 n) {
  return QString::number(n);
}

// With nothing to count the cell stays empty instead of claiming 0 percent, and prozentRichtig is
// not called with a total of zero.
QString anteil(int richtig, int von) {
  return von > 0 ? zahl(prozentRichtig(richtig, von)) : QString();
}

// An invalid date gives an empty cell; a valid one is padded, as in 07.03.2026.
QString datum(const QDate& tag) {
  return tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

Tabelle schuelerTabelle(const Klassenuebersicht& uebersicht) {
  // Decided for the whole class before any row is built: the error column appears when at least
  // one pupil has an entry, and then each row gets a cell for it, an empty one where there is
  // none.
  const bool mitFehlerart = std::ranges::any_of(
      uebersicht.schueler, [](const Schuelerstand& s) { return !s.haeufigsterFehler.isEmpty(); });
  Tabelle tabelle{QStringLiteral("Schülerinnen und Schüler"),
                  {QStringLiteral("Schüler"), QStringLiteral("Tests"), QStringLiteral("Fragen"),
                   QStringLiteral("Richtig (%)"), QStringLiteral("Fehlerheft"),
                   QStringLiteral("Zuletzt aktiv")},
                  {},
                  {false, true, true, true, true, false}};
  if (mitFehlerart) {
    tabelle.kopf << QStringLiteral("Häufigster Fehler");
    tabelle.zahlen << false;
  }
  for (const Schuelerstand& s : uebersicht.schueler) {
    QStringList zeile = {s.name,
                         zahl(s.tests),
                         zahl(s.beurteilt),
                         anteil(s.richtig, s.beurteilt),
                         zahl(s.fehlerheft),
                         datum(s.zuletzt)};
    if (mitFehlerart) {
      zeile << (s.haeufigsterFehler.isEmpty()
                    ? QString()
                    : QStringLiteral("%1 (%2-mal)").arg(s.haeufigsterFehler).arg(s.fehlerAnzahl));
    }
    tabelle.zeilen << zeile;
  }
  return tabelle;
}

Tabelle stufenTabelle(const Klassenuebersicht& uebersicht) {
  Tabelle tabelle{QStringLiteral("Stufen je Bereich"), {QStringLiteral("Schüler")}, {}, {false}};
  // The heads come from bereiche(), the cells below from each pupil's `stufen`. Both must have the
  // same order and length, or a level would stand under the wrong area.
  for (const Bereich& bereich : bereiche()) {
    tabelle.kopf << bereich.name;
    tabelle.zahlen << false;
  }
  for (const Schuelerstand& s : uebersicht.schueler) {
    QStringList zeile{s.name};
    for (const Stufe stufe : s.stufen) {
      zeile << stufenName(stufe);
    }
    tabelle.zeilen << zeile;
  }
  return tabelle;
}

Tabelle bereichsTabelle(const Klassenuebersicht& uebersicht) {
  Tabelle tabelle{
      QStringLiteral("Die Bereiche in der Klasse"),
      {QStringLiteral("Bereich"), QStringLiteral("Fragen"), QStringLiteral("Richtig (%)")},
      {},
      {false, true, true}};
  // The cells are taken from schuelerJeStufe by position, so this list must name the levels in the
  // order in which those counts are stored.
  for (const Stufe stufe : {Stufe::neu, Stufe::angefangen, Stufe::sicher, Stufe::gemeistert}) {
    tabelle.kopf << stufenName(stufe);
    tabelle.zahlen << true;
  }
  for (const Bereichsstand& b : uebersicht.bereiche) {
    QStringList zeile{b.name, zahl(b.beurteilt), anteil(b.richtig, b.beurteilt)};
    for (const int anzahl : b.schuelerJeStufe) {
      zeile << zahl(anzahl);
    }
    tabelle.zeilen << zeile;
  }
  return tabelle;
}

QList<Tabelle> analyseTabellen(const Itemanalyse& analyse) {
  Tabelle aufgaben{
      QStringLiteral("Test Nr. %1: die Aufgaben, die schwerste zuerst").arg(analyse.testNummer),
      {QStringLiteral("Nr"), QStringLiteral("Aufgabe"), QStringLiteral("Richtig wäre"),
       QStringLiteral("Bearbeitet"), QStringLiteral("Richtig (%)"),
       QStringLiteral("Häufigste falsche Antwort"), QStringLiteral("Anzahl")},
      {},
      {true, false, true, true, true, false, true}};
  for (const Aufgabenstand& a : analyse.aufgaben) {
    // A question nobody worked on has an empty percentage, and one without a counted wrong answer
    // an empty last cell rather than a 0.
    aufgaben.zeilen << QStringList{zahl(a.nummer),
                                   a.aufgabe,
                                   a.richtigWaere,
                                   zahl(a.bearbeitet),
                                   anteil(a.richtig, a.bearbeitet),
                                   a.falscheAntwort,
                                   a.falschAnzahl > 0 ? zahl(a.falschAnzahl) : QString()};
  }
  Tabelle ergebnisse{QStringLiteral("Test Nr. %1: die Ergebnisse").arg(analyse.testNummer),
                     {QStringLiteral("Schüler"), QStringLiteral("Richtig"),
                      QStringLiteral("Gezählt"), QStringLiteral("Richtig (%)")},
                     {},
                     {false, true, true, true}};
  for (const Testergebnis& e : analyse.ergebnisse) {
    ergebnisse.zeilen << QStringList{e.name, zahl(e.richtig), zahl(e.gezaehlt),
                                     anteil(e.richtig, e.gezaehlt)};
  }
  return {aufgaben, ergebnisse};
}

}  // namespace

QList<Tabelle> uebersichtsTabellen(const Klassenuebersicht& uebersicht,
                                   const QStringList& meldungen) {
  QList<Tabelle> tabellen = {schuelerTabelle(uebersicht), stufenTabelle(uebersicht),
                             bereichsTabelle(uebersicht)};
  // The analysis is optional; when there is one, its two tables stand between the areas and the
  // notes.
  if (uebersicht.analyse) {
    tabellen += analyseTabellen(*uebersicht.analyse);
  }
  if (!meldungen.isEmpty()) {
    Tabelle nicht{QStringLiteral("Nicht gelesen"), {QStringLiteral("Hinweis")}, {}, {false}};
    for (const QString& meldung : meldungen) {
      nicht.zeilen << QStringList{meldung};
    }
    tabellen << nicht;
  }
  return tabellen;
}

QString schuelerZahl(qsizetype anzahl) {
  // Only exactly 1 takes the singular; 0 is written with the plural.
  return anzahl == 1 ? QStringLiteral("1 Schülerin oder Schüler")
                     : QStringLiteral("%1 Schülerinnen und Schüler").arg(anzahl);
}

QString uebersichtsStand(const QDate& heute, qsizetype schueler, int dateien, qsizetype fragen) {
  // The first call fills %1 and %2 together; each later one fills the lowest number still open, so
  // the calls must keep this order. One file gives "aus 1 Datei", three give "aus 3 Dateien".
  return QStringLiteral("Stand %1: %2 aus %3 %4, %5 Fragen")
      .arg(datum(heute), schuelerZahl(schueler))
      .arg(dateien)
      .arg(dateien == 1 ? QStringLiteral("Datei") : QStringLiteral("Dateien"))
      .arg(fragen);
}

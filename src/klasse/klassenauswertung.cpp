// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/klassenauswertung.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "fortschritt/fehlerheft.h"
#include "protokoll/zusammenfassung.h"

namespace {

// Works out the class overview from the rows gathered in Klassendaten. werteAus goes through the
// pupils once: schuelerstand sums up each one, handing the rows as Antwort values to the progress
// rules, and its levels and the judged rows are added up by area. With a test number, analysiere
// makes a second pass over the first tries of that test. Everything leans on the rows being sorted
// oldest first, and nothing in the class data is changed.
constexpr qint64 msProTag = 86'400'000;

QDate tagVon(const Exportzeile& zeile) {
  const qint64 ortszeit = zeile.zeitpunkt + qint64{zeile.versatz} * 60'000;
  // Division cuts towards zero, so times before 1970 are shifted to round down: -1 ms gives day
  // -1, the last of 1969, where a plain division would give day 0.
  const qint64 tage = ortszeit >= 0 ? ortszeit / msProTag : (ortszeit - msProTag + 1) / msProTag;
  return QDate(1970, 1, 1).addDays(tage);
}

// The text most often counted, and how often; on a tie the one that sorts first.
std::pair<QString, int> haeufigster(const QHash<QString, int>& anzahl) {
  std::pair<QString, int> bester;
  for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
    // A QHash has no fixed order; without the rule for ties the same data could give another
    // answer on the next run. No entries at all give an empty text and 0.
    if (it.value() > bester.second || (it.value() == bester.second && it.key() < bester.first)) {
      bester = {it.key(), it.value()};
    }
  }
  return bester;
}

// The rows of the pupil's first try of test `nummer`: the test with that number whose first
// row came first.
QList<const Exportzeile*> ersterVersuch(const Schuelerdaten& schueler, int nummer) {
  // 0 stands for "not found", as the reader takes test ids from 1 on.
  qint32 test = 0;
  for (const Exportzeile& zeile : schueler.zeilen) {
    if (zeile.testNummer == nummer) {
      test = zeile.test;
      break;  // the rows are oldest first
    }
  }
  // The pointers lead into the pupil's own list and hold only while that stays unchanged.
  QList<const Exportzeile*> zeilen;
  for (const Exportzeile& zeile : schueler.zeilen) {
    if (test != 0 && zeile.test == test && zeile.testNummer == nummer) {
      zeilen.append(&zeile);
    }
  }
  return zeilen;
}

// One question while it is being counted: `falsche` holds each wrong answer with its count and is
// boiled down to the most frequent one at the end.
struct Aufgabenzaehlung {
  Aufgabenstand stand;
  QHash<QString, int> falsche;
};

std::optional<Itemanalyse> analysiere(const Klassendaten& klasse, int nummer) {
  const Textvorrat& texte = klasse.texte();
  Itemanalyse analyse;
  analyse.testNummer = nummer;
  // A QMap runs through its keys in order, so the questions come out by number; the stable sort
  // below keeps that order among equal shares.
  QMap<int, Aufgabenzaehlung> aufgaben;
  for (const Schuelerdaten& schueler : klasse.schueler()) {
    const QList<const Exportzeile*> zeilen = ersterVersuch(schueler, nummer);
    if (zeilen.isEmpty()) {
      continue;
    }
    Testergebnis ergebnis{schueler.anzeige, 0, 0};
    // A question replaced in the store comes once per test; the latest row is its verdict.
    QHash<int, const Exportzeile*> letzte;
    for (const Exportzeile* zeile : zeilen) {
      // Inserting replaces an earlier row of the same question, and as the rows are oldest first,
      // the latest one stays.
      letzte.insert(zeile->nummer, zeile);
    }
    for (const Exportzeile* zeile : std::as_const(letzte)) {
      Aufgabenzaehlung& zaehlung = aufgaben[zeile->nummer];
      // Question numbers start at 1, so 0 marks a fresh entry. Its texts come from the first pupil
      // met who has the question.
      if (zaehlung.stand.nummer == 0) {
        zaehlung.stand.nummer = zeile->nummer;
        zaehlung.stand.aufgabe = texte.text(zeile->aufgabe);
        zaehlung.stand.richtigWaere = texte.text(zeile->sollwert);
      }
      // The score and the question count differ on purpose for time run out: 6 right, 2 wrong, 1
      // skipped and 1 open at the end make 6 of 9 for the pupil, yet all 10 questions count as
      // worked on.
      if (zeile->urteil() != Bewertung::offen) {
        ++ergebnis.gezaehlt;
      }
      if (!zeile->beurteilt()) {
        continue;
      }
      ++zaehlung.stand.bearbeitet;
      if (zeile->richtig()) {
        ++zaehlung.stand.richtig;
        ++ergebnis.richtig;
      } else if (zeile->urteil() == Bewertung::falsch) {
        // The number as the drill read it, so that "4.0" and "4" are one answer.
        const quint32 als = zeile->antwortZahl != 0 ? zeile->antwortZahl : zeile->antwort;
        ++zaehlung.falsche[texte.text(als).trimmed()];
      }
    }
    analyse.ergebnisse.append(ergebnis);
  }
  if (analyse.ergebnisse.isEmpty()) {
    return std::nullopt;
  }
  for (Aufgabenzaehlung& zaehlung : aufgaben) {
    std::tie(zaehlung.stand.falscheAntwort, zaehlung.stand.falschAnzahl) =
        haeufigster(zaehlung.falsche);
    analyse.aufgaben.append(zaehlung.stand);
  }
  // Cross-multiplied, so that no share is rounded; a question nobody judged goes last.
  std::ranges::stable_sort(analyse.aufgaben, [](const Aufgabenstand& a, const Aufgabenstand& b) {
    if ((a.bearbeitet == 0) != (b.bearbeitet == 0)) {
      return b.bearbeitet == 0;
    }
    // For 1 of 3 against 2 of 5 this compares 1 * 5 with 2 * 3; 5 is less, so the first is harder
    // and comes first. Two unjudged questions give 0 on both sides and keep their order.
    return qint64{a.richtig} * b.bearbeitet < qint64{b.richtig} * a.bearbeitet;
  });
  return analyse;
}

}  // namespace

int prozentRichtig(int richtig, int von) {
  // Adding half the divisor before the whole-number division rounds half up: 1 of 8 is (200 + 8) /
  // 16 = 13, for 12.5 percent.
  return von > 0 ? static_cast<int>((200LL * richtig + von) / (2LL * von)) : 0;
}

QList<Antwort> antwortenAus(const Schuelerdaten& schueler, const Textvorrat& texte) {
  QList<Antwort> antworten;
  antworten.reserve(schueler.zeilen.size());
  for (const Exportzeile& zeile : schueler.zeilen) {
    Antwort antwort;
    antwort.zeitpunkt =
        QDateTime::fromMSecsSinceEpoch(zeile.zeitpunkt, Qt::OffsetFromUTC, zeile.versatz * 60);
    antwort.typ = zeile.typ;
    antwort.bewertung = zeile.urteil();
    // The first draw stands for the type draw the Fehlerheft leaves out.
    antwort.zuege = {{0, 0}, {static_cast<int>(zeile.aufgabe), 0}};
    antwort.frage = texte.text(zeile.aufgabe);
    antwort.antwort = texte.text(zeile.antwort);
    // A tenth is 100 ms, so 125 becomes 12500; the -1 for no time must not be scaled with it.
    antwort.millisekunden = zeile.zehntel >= 0 ? qint64{zeile.zehntel} * 100 : -1;
    antwort.testId = zeile.test;
    antwort.nummer = zeile.nummer;
    antworten.append(antwort);
  }
  return antworten;
}

Schuelerstand schuelerstand(const Schuelerdaten& schueler, const Textvorrat& texte) {
  Schuelerstand stand;
  stand.name = schueler.anzeige;
  QSet<qint32> tests;
  QHash<QString, int> fehlerarten;
  for (const Exportzeile& zeile : schueler.zeilen) {
    tests.insert(zeile.test);
    // A default QDate sorts before every valid one, so the first row always replaces it.
    stand.zuletzt = std::max(stand.zuletzt, tagVon(zeile));
    if (zeile.beurteilt()) {
      ++stand.beurteilt;
      stand.richtig += zeile.richtig() ? 1 : 0;
    }
    // Counts the kind of mistake on skipped and open rows as well, not just on wrong ones.
    if (zeile.fehlerart != 0 && !zeile.richtig()) {
      ++fehlerarten[texte.text(zeile.fehlerart)];
    }
  }
  stand.tests = static_cast<int>(tests.size());
  std::tie(stand.haeufigsterFehler, stand.fehlerAnzahl) = haeufigster(fehlerarten);
  const QList<Antwort> antworten = antwortenAus(schueler, texte);
  stand.stufen = stufenJeBereich(antworten);
  stand.fehlerheft = static_cast<int>(fehlerheft(antworten).size());
  return stand;
}

Klassenuebersicht werteAus(const Klassendaten& klasse, std::optional<int> testNummer) {
  Klassenuebersicht uebersicht;
  for (const Bereich& bereich : bereiche()) {
    // The areas are set up before any pupil is counted, because the loops below reach them by
    // position.
    uebersicht.bereiche.append({bereich.name, 0, 0, {}});
  }
  for (const Schuelerdaten& schueler : klasse.schueler()) {
    Schuelerstand stand = schuelerstand(schueler, klasse.texte());
    for (qsizetype b = 0; b < stand.stufen.size(); ++b) {
      ++uebersicht.bereiche[b].schuelerJeStufe[static_cast<int>(stand.stufen[b])];
    }
    // The levels have been read by now; after the move `stand` must not be used again.
    uebersicht.schueler.append(std::move(stand));
    for (const Exportzeile& zeile : schueler.zeilen) {
      const int bereich = bereichVon(zeile.typ);
      // A type code outside the known areas has no place here, though the pupil's own totals do
      // include its row.
      if (bereich >= 0 && zeile.beurteilt()) {
        ++uebersicht.bereiche[bereich].beurteilt;
        uebersicht.bereiche[bereich].richtig += zeile.richtig() ? 1 : 0;
      }
    }
  }
  if (testNummer) {
    uebersicht.analyse = analysiere(klasse, *testNummer);
  }
  return uebersicht;
}

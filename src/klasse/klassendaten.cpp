// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/klassendaten.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "datei/lesedatei.h"
#include "klasse/exportleser.h"

namespace {

// Turns export files into one list of pupils, merging what several files say about the same one. A
// file's text is parsed into rows per pupil; these are sorted, stripped of repeats, and then
// joined to a pupil of the same name whose rows agree, or appended as a separate pupil. Sorting,
// dropping repeats and merging all rely on this one order by moment, test and question number.
// Rows refer to their texts by number, so rows from different files compare correctly only because
// every file is read into the same texte_.
bool frueher(const Exportzeile& a, const Exportzeile& b) {
  return a.schluessel() < b.schluessel();
}

// `a` and `b`, each sorted and each row once, as one sorted list with each row once; nothing
// when a row of one contradicts a row of the other, and then `widerspruch` is that row.
std::optional<QList<Exportzeile>> vereinige(const QList<Exportzeile>& a,
                                            const QList<Exportzeile>& b, Exportzeile& widerspruch) {
  QList<Exportzeile> beide;
  beide.reserve(a.size() + b.size());
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() || j < b.size()) {
    // The end of each list is checked before its element is read. With keys 1, 3 in a and 2, 3 in
    // b, the result is 1, 2, 3.
    if (j == b.size() || (i < a.size() && frueher(a[i], b[j]))) {
      beide.append(a[i++]);
    } else if (i == a.size() || frueher(b[j], a[i])) {
      beide.append(b[j++]);
    } else if (a[i] == b[j]) {
      beide.append(a[i++]);
      ++j;
    } else {
      // Same key, other content. The inputs are untouched, so the caller can still use both.
      widerspruch = b[j];
      return std::nullopt;
    }
  }
  return beide;
}

QString anzeigeName(const QString& name) {
  return name.isEmpty() ? QStringLiteral("(ohne Namen)") : name;
}

}  // namespace

void Klassendaten::liesDatei(const QString& pfad) {
  const Gelesen gelesen = liesBegrenzt(pfad, groessterExport);
  switch (gelesen.fehler) {
    case Gelesen::Fehler::keiner:
      liesDaten(gelesen.daten, pfad);
      return;
    case Gelesen::Fehler::ordner:
      meldungen_
          << QStringLiteral("„%1“ ist ein Ordner, keine Exportdatei; übersprungen.").arg(pfad);
      return;
    default:
      meldungen_ << QStringLiteral("„%1“ lässt sich nicht lesen: %2 Sie ist übersprungen.")
                        .arg(pfad, gelesen.grund());
      return;
  }
}

void Klassendaten::liesDaten(QByteArrayView daten, const QString& name) {
  QList<Exportteil> teile;
  // A refused file is not counted in dateien_ and adds no pupil.
  if (!liesExport(daten, name, texte_, meldungen_, teile)) {
    return;
  }
  ++dateien_;
  for (Exportteil& teil : teile) {
    nimmAuf(std::move(teil.name), std::move(teil.zeilen), name);
  }
}

void Klassendaten::nimmAuf(QString name, QList<Exportzeile> zeilen, const QString& datei) {
  // Stable, so among rows with the same key the one first in the file is kept.
  std::ranges::stable_sort(zeilen, frueher);
  // One export holds each row once; should a row still come twice, only an exact copy is
  // dropped, and one that says something else is not guessed between.
  QList<Exportzeile> einmal;
  einmal.reserve(zeilen.size());
  for (const Exportzeile& zeile : zeilen) {
    // In sorted rows, not being later than the last kept row means having the same key.
    if (einmal.isEmpty() || frueher(einmal.last(), zeile)) {
      einmal.append(zeile);
    } else if (!(einmal.last() == zeile)) {
      meldungen_ << QStringLiteral(
                        "„%1“: %2 hat zwei verschiedene Zeilen zu Test %3, Aufgabe %4 mit "
                        "demselben Zeitpunkt; die zweite ist übersprungen.")
                        .arg(datei, anzeigeName(name))
                        .arg(zeile.test)
                        .arg(zeile.nummer);
    }
  }
  // Several pupils may share a name after a contradiction, so the search goes on past one that
  // disagrees, leaving a note for each, and stops at the first that fits.
  for (Schuelerdaten& schueler : schueler_) {
    if (schueler.name != name) {
      continue;
    }
    Exportzeile widerspruch;
    if (auto beide = vereinige(schueler.zeilen, einmal, widerspruch)) {
      schueler.zeilen = std::move(*beide);
      schueler.zeilen.squeeze();
      if (!schueler.dateien.contains(datei)) {
        schueler.dateien << datei;
      }
      return;
    }
    meldungen_ << QStringLiteral(
                      "„%1“: %2 ist nicht dieselbe Person wie in „%3“ (Test %4, Aufgabe %5 "
                      "weicht ab) und zählt eigens.")
                      .arg(datei, anzeigeName(name), schueler.dateien.constFirst())
                      .arg(widerspruch.test)
                      .arg(widerspruch.nummer);
  }
  // Must be settled before the new pupil is appended, which would match its own name. The first
  // pupil keeps the plain name; a later one reads like "Anna (b.csv)".
  const bool namensgleich =
      std::ranges::any_of(schueler_, [&name](const Schuelerdaten& s) { return s.name == name; });
  QString anzeige = anzeigeName(name);
  if (namensgleich) {
    anzeige += QStringLiteral(" (%1)").arg(QFileInfo(datei).fileName());
  }
  einmal.squeeze();
  schueler_.append({std::move(name), anzeige, {datei}, std::move(einmal)});
}

qsizetype Klassendaten::zeilen() const {
  qsizetype anzahl = 0;
  for (const Schuelerdaten& schueler : schueler_) {
    anzahl += schueler.zeilen.size();
  }
  return anzahl;
}

qsizetype Klassendaten::belegt() const {
  qsizetype bytes = texte_.belegt();
  for (const Schuelerdaten& schueler : schueler_) {
    // Counts capacity, not size, so spare room in the lists shows up too.
    bytes += schueler.zeilen.capacity() * static_cast<qsizetype>(sizeof(Exportzeile)) +
             static_cast<qsizetype>(sizeof(Schuelerdaten));
  }
  return bytes;
}

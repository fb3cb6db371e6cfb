// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/stufen.h"

#include <QSet>
#include <algorithm>

#include "protokoll/zusammenfassung.h"

namespace {

constexpr qsizetype betrachtet = 10;  // the last answers that count
constexpr qsizetype mindestens = 5;   // fewer answers say too little
constexpr int sicherProzent = 80;     // share right for "sicher"
constexpr int gemeistertRichtig = 9;  // right of the last ten for "gemeistert"
constexpr qsizetype gemeistertTage = 2;

// `letzte`: the judged answers that count, at most ten, oldest first.
Stufe stufeDerLetzten(const QList<const Antwort*>& letzte) {
  if (letzte.isEmpty()) {
    return Stufe::neu;
  }
  int richtig = 0;
  QSet<QDate> tage;
  for (const Antwort* antwort : letzte) {
    if (antwort->richtig()) {
      ++richtig;
      tage.insert(antwort->zeitpunkt.date());
    }
  }
  const auto anzahl = letzte.size();
  if (anzahl < mindestens || richtig * 100 < sicherProzent * anzahl) {
    return Stufe::angefangen;
  }
  if (anzahl == betrachtet && richtig >= gemeistertRichtig && tage.size() >= gemeistertTage) {
    return Stufe::gemeistert;
  }
  return Stufe::sicher;
}

}  // namespace

QString stufenName(Stufe stufe) {
  switch (stufe) {
    case Stufe::neu:
      return QStringLiteral("neu");
    case Stufe::angefangen:
      return QStringLiteral("angefangen");
    case Stufe::sicher:
      return QStringLiteral("sicher");
    case Stufe::gemeistert:
      return QStringLiteral("gemeistert");
  }
  return {};
}

namespace {

// The level after the judged answers `beurteilt` (oldest first), each judged on the last ten
// up to it. A right answer never lowers the level: only a wrong one (or a skipped one, or one
// left open) lets it fall. So the level is the highest the window reached since the last answer
// that was not right, that answer's own window included; nothing before it matters.
Stufe stufeDerReihe(const QList<const Antwort*>& beurteilt) {
  qsizetype ab = beurteilt.size();  // the last answer that was not right, or the first
  while (ab > 0 && beurteilt[ab - 1]->richtig()) {
    --ab;
  }
  ab = std::max<qsizetype>(ab - 1, 0);
  Stufe hoechste = Stufe::neu;
  for (qsizetype ende = ab; ende < beurteilt.size(); ++ende) {
    const qsizetype anfang = std::max<qsizetype>(ende + 1 - betrachtet, 0);
    hoechste = std::max(hoechste, stufeDerLetzten(beurteilt.mid(anfang, ende + 1 - anfang)));
  }
  return hoechste;
}

}  // namespace

Stufe stufe(const QList<Antwort>& antworten) {
  QList<const Antwort*> beurteilt;
  for (const Antwort& antwort : antworten) {
    if (antwort.beurteilt()) {
      beurteilt.append(&antwort);
    }
  }
  return stufeDerReihe(beurteilt);
}

QList<QList<const Antwort*>> letzteJeBereich(const QList<Antwort>& antworten) {
  // From the newest backwards, so that a long history is read only as far as needed.
  QList<QList<const Antwort*>> letzte(bereiche().size());
  qsizetype voll = 0;
  for (auto i = antworten.size() - 1; i >= 0 && voll < letzte.size(); --i) {
    const Antwort& antwort = antworten[i];
    const int bereich = bereichVon(antwort.typ);
    if (bereich < 0 || !antwort.beurteilt() || letzte[bereich].size() == betrachtet) {
      continue;
    }
    letzte[bereich].prepend(&antwort);
    if (letzte[bereich].size() == betrachtet) {
      ++voll;
    }
  }
  return letzte;
}

QList<Stufe> stufenJeBereich(const QList<Antwort>& antworten) {
  QList<QList<const Antwort*>> jeBereich(bereiche().size());
  for (const Antwort& antwort : antworten) {
    const int bereich = bereichVon(antwort.typ);
    if (bereich >= 0 && antwort.beurteilt()) {
      jeBereich[bereich].append(&antwort);
    }
  }
  QList<Stufe> stufen;
  for (const QList<const Antwort*>& bereich : jeBereich) {
    stufen.append(stufeDerReihe(bereich));
  }
  return stufen;
}

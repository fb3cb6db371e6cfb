// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/stufen.h"

#include <QSet>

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

Stufe stufe(const QList<Antwort>& antworten) {
  QList<const Antwort*> letzte;
  for (auto i = antworten.size() - 1; i >= 0 && letzte.size() < betrachtet; --i) {
    if (antworten[i].beurteilt()) {
      letzte.prepend(&antworten[i]);
    }
  }
  return stufeDerLetzten(letzte);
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
  QList<Stufe> stufen;
  for (const QList<const Antwort*>& bereich : letzteJeBereich(antworten)) {
    stufen.append(stufeDerLetzten(bereich));
  }
  return stufen;
}

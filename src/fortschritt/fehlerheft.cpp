// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/fehlerheft.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr qsizetype tageZumAustragen = 2;

struct Stand {
  bool drin = false;
  qsizetype eingetragen = 0;  // index of the answer that put it in, for the order
  QList<QDate> richtigeTage;  // since the last mistake
  const Antwort* letzterFehler = nullptr;
};

}  // namespace

QList<Eintrag> fehlerheft(const QList<Antwort>& antworten) {
  std::map<std::pair<int, Zuege>, Stand> fragen;
  for (qsizetype i = 0; i < antworten.size(); ++i) {
    const Antwort& antwort = antworten[i];
    if (!antwort.beurteilt()) {
      continue;
    }
    Stand& stand = fragen[{antwort.typ, antwort.zuege.mid(1)}];
    if (!antwort.richtig()) {
      if (!stand.drin) {
        stand.drin = true;
        stand.eingetragen = i;
      }
      stand.richtigeTage.clear();
      stand.letzterFehler = &antwort;
    } else if (stand.drin) {
      const QDate tag = antwort.zeitpunkt.date();
      if (!stand.richtigeTage.contains(tag)) {
        stand.richtigeTage.append(tag);
      }
      if (stand.richtigeTage.size() >= tageZumAustragen) {
        stand = Stand{};
      }
    }
  }
  QList<std::pair<qsizetype, const Antwort*>> drin;
  for (const auto& [schluessel, stand] : fragen) {
    if (stand.drin) {
      drin.append({stand.eingetragen, stand.letzterFehler});
    }
  }
  std::ranges::sort(drin);
  QList<Eintrag> eintraege;
  eintraege.reserve(drin.size());
  for (const auto& [eingetragen, antwort] : drin) {
    eintraege.append(antwort->alsEintrag());
  }
  return eintraege;
}

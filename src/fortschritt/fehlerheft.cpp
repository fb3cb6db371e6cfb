// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/fehlerheft.h"

#include <QDate>
#include <QHashFunctions>
#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

namespace {

// A question as the Fehlerheft knows it: its type and its generator's draws, pointing into
// the answer rather than copying its draws, since a pupil's whole history is read at once.
struct Frage {
  int typ = 0;
  std::span<const std::pair<int, int>> zuege;

  explicit Frage(const Antwort& antwort)
      : typ(antwort.typ),
        zuege(antwort.zuege.isEmpty() ? std::span<const std::pair<int, int>>()
                                      : std::span(antwort.zuege).subspan(1)) {}
  bool operator==(const Frage& andere) const {
    return typ == andere.typ && std::ranges::equal(zuege, andere.zuege);
  }
};

struct FrageHash {
  std::size_t operator()(const Frage& frage) const {
    std::size_t wert = qHash(frage.typ);
    for (const auto& [n, zug] : frage.zuege) {
      wert = qHashMulti(wert, n, zug);
    }
    return wert;
  }
};

struct Stand {
  bool drin = false;
  qsizetype eingetragen = 0;  // index of the answer that put it in, for the order
  QDate ersterRichtigerTag;   // since the last mistake; a right answer on another day ends it
  const Antwort* letzterFehler = nullptr;
};

}  // namespace

QList<Eintrag> fehlerheft(const QList<Antwort>& antworten) {
  std::unordered_map<Frage, Stand, FrageHash> fragen;
  fragen.reserve(static_cast<std::size_t>(antworten.size()));
  for (qsizetype i = 0; i < antworten.size(); ++i) {
    const Antwort& antwort = antworten[i];
    if (!antwort.beurteilt()) {
      continue;
    }
    Stand& stand = fragen[Frage(antwort)];
    if (!antwort.richtig()) {
      if (!stand.drin) {
        stand.drin = true;
        stand.eingetragen = i;
      }
      stand.ersterRichtigerTag = QDate();
      stand.letzterFehler = &antwort;
    } else if (stand.drin) {
      const QDate tag = antwort.zeitpunkt.date();
      if (!stand.ersterRichtigerTag.isValid()) {
        stand.ersterRichtigerTag = tag;
      } else if (tag != stand.ersterRichtigerTag) {
        stand = Stand{};  // right on a second day: out
      }
    }
  }
  QList<std::pair<qsizetype, const Antwort*>> drin;
  for (const auto& [frage, stand] : fragen) {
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

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QList>
#include <cstddef>
#include <optional>

#include "generation/fragetypen.h"
#include "generation/groessen.h"
#include "generation/uhrzufall.h"
#include "tutor/fehlerbild.h"

namespace {

// Questions of every kind, each with a wrong value from its own table and one that is no
// mistake at all.
struct Fall {
  Groessen groessen;
  Real6 fehlerwert;
  Real6 daneben;
};

QList<Fall> faelle() {
  Uhrzufall zufall(20260101);
  QList<Fall> liste;
  while (liste.size() < 700) {
    const int typ = ersterTyp + static_cast<int>(liste.size()) % letzterTyp;
    const Groessen g = *zieheGroessen(typ, zufall);
    const QList<Fehler> tabelle = fehlertabelle(g);
    if (tabelle.isEmpty()) {
      continue;
    }
    // The last mistake of the table: the whole table is walked before it is found.
    liste.append({g, tabelle.last().wert, g.sollWert * 1.37L});
  }
  return liste;
}

// A wrong answer that gives its mistake away: matched, and its sentence written.
void fehlerErkannt(benchmark::State& zustand) {
  const QList<Fall> liste = faelle();
  std::size_t i = 0;
  for (auto _ : zustand) {
    const Fall& fall = liste[static_cast<qsizetype>(i++ % liste.size())];
    std::optional<Fehler> fehler = erkenneFehler(fall.groessen, fall.fehlerwert);
    benchmark::DoNotOptimize(fehler);
  }
}
BENCHMARK(fehlerErkannt);

// A wrong answer that matches no mistake: the table is walked and nothing is written.
void keinFehler(benchmark::State& zustand) {
  const QList<Fall> liste = faelle();
  std::size_t i = 0;
  for (auto _ : zustand) {
    const Fall& fall = liste[static_cast<qsizetype>(i++ % liste.size())];
    std::optional<Fehler> fehler = erkenneFehler(fall.groessen, fall.daneben);
    benchmark::DoNotOptimize(fehler);
  }
}
BENCHMARK(keinFehler);

}  // namespace

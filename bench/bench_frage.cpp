// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QSize>

#include "generation/fragetypen.h"
#include "generation/uhrzufall.h"
#include "sheet/blatt.h"
#include "sheet/malflaeche.h"
#include "sheet/protokollflaeche.h"

namespace {

// One question of the given type with its worked solution painted on a sheet of the solution
// window's size: what every press of "Start"/"weiter" costs before the window updates.
void frageGemalt(benchmark::State& zustand) {
  const Generator generator = generatorFuer(static_cast<int>(zustand.range(0)));
  Uhrzufall zufall(20260101);
  MalFlaeche flaeche(QSize(Blatt::breite, Blatt::hoehe));
  Blatt blatt(flaeche);
  for (auto _ : zustand) {
    Frage frage = generator(zufall, blatt);
    benchmark::DoNotOptimize(frage);
  }
}
BENCHMARK(frageGemalt)->DenseRange(1, 7)->ArgName("typ");

// The same on the recording surface: the generator's and the sheet writer's own share, without
// the painting.
void frageProtokolliert(benchmark::State& zustand) {
  const Generator generator = generatorFuer(static_cast<int>(zustand.range(0)));
  Uhrzufall zufall(20260101);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  for (auto _ : zustand) {
    flaeche.leeren();  // else the record grows without bound
    Frage frage = generator(zufall, blatt);
    benchmark::DoNotOptimize(frage);
  }
}
BENCHMARK(frageProtokolliert)->DenseRange(1, 7)->ArgName("typ");

}  // namespace

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "arbeitsblatt/arbeitsblatt.h"

namespace {

// A class set as a teacher prints it: 30 worksheets of 20 questions of every kind, both files,
// as `prozenttrainer --arbeitsblatt klasse.pdf --klasse 30 --typen pw,gw,ps,ht,schwer` writes
// them (without the program's start).
void klassensatz(benchmark::State& zustand) {
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("klasse.pdf"));
  Auftrag auftrag;
  auftrag.nummer = 4711;
  auftrag.aufgaben = 20;
  auftrag.klasse = static_cast<int>(zustand.range(0));
  auftrag.arten = {true, true, true, true, false};
  QString fehler;
  for (auto _ : zustand) {
    if (!schreibeArbeitsblaetter(auftrag, pfad, fehler)) {
      zustand.SkipWithError(qPrintable(fehler));
      return;
    }
  }
  zustand.counters["blatt_bytes"] = static_cast<double>(QFileInfo(pfad).size());
  zustand.counters["loesungen_bytes"] = static_cast<double>(QFileInfo(loesungsPfad(pfad)).size());
}
BENCHMARK(klassensatz)->Arg(1)->Arg(30)->ArgName("klasse")->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "moodle/moodlebank.h"

namespace {

// The largest bank a teacher can ask for: every kind, 200 questions each, every one with its
// worked solution as a picture, written to a file.
void moodleBank(benchmark::State& zustand) {
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("bank.xml"));
  const Bankauftrag auftrag = {
      4711, {true, true, true, true, false}, static_cast<int>(zustand.range(0))};
  QString fehler;
  for (auto _ : zustand) {
    if (!schreibeMoodleBank(auftrag, pfad, fehler)) {
      zustand.SkipWithError(qPrintable(fehler));
      return;
    }
  }
  zustand.counters["datei_bytes"] = static_cast<double>(QFileInfo(pfad).size());
}
BENCHMARK(moodleBank)->Arg(20)->Arg(200)->ArgName("varianten")->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

#include "generation/antworttext.h"
#include "generation/urteil.h"
#include "generation/zahltext.h"
#include "sheet/real6.h"
#include "sheet/realtext.h"

namespace {

// Answers as pupils type them, readable and not, and amounts of the sizes the questions use.
const QStringList antworten = {QStringLiteral("2100"),         QStringLiteral(" 12.5 "),
                               QStringLiteral("2100,0000002"), QStringLiteral("0,0001"),
                               QStringLiteral("1e3"),          QStringLiteral("81000000"),
                               QStringLiteral("3.5.1"),        QStringLiteral("12 %"),
                               QStringLiteral("   "),          QStringLiteral("-7,125")};
// Held as double, so both writing benchmarks convert each value to Real6 inside the timed loop and
// their times include that step.
constexpr std::array<double, 8> werte = {2100,      12.5,        0.0001,     81e6,
                                         33.333333, 1234567.891, 0.00012345, 1.5e-5};

// Reading and judging one answer, as "OK" does it.
void antwortBewerten(benchmark::State& zustand) {
  const Real6 soll = 2100;
  std::size_t i = 0;
  for (auto _ : zustand) {
    // The index wraps, so the reported time is a mean over the mix of ten texts: pass 10 starts
    // again at "2100".
    const QString& text = antworten[static_cast<qsizetype>(i++ % antworten.size())];
    bool richtig = false;
    // A text without a readable number, such as the blank one or "12 %", skips the comparison and
    // leaves the verdict false.
    if (const auto gelesen = leseAntwort(text)) {
      richtig = stimmt(*gelesen, soll);
    }
    benchmark::DoNotOptimize(richtig);
  }
}
BENCHMARK(antwortBewerten);

void realTextSchreiben(benchmark::State& zustand) {
  std::size_t i = 0;
  for (auto _ : zustand) {
    // Width 1 adds no leading blanks, since a number text has at least one character.
    QString text = realText(Real6(werte[i++ % werte.size()]), 1);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(realTextSchreiben);

// Takes the same amounts in the same order as realTextSchreiben, so the two times can be compared.
void zahlTextSchreiben(benchmark::State& zustand) {
  std::size_t i = 0;
  for (auto _ : zustand) {
    QString text = zahlText(Real6(werte[i++ % werte.size()]));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(zahlTextSchreiben);

}  // namespace

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>

#include "fenster/auswertung.h"
#include "generation/uhrzufall.h"
#include "gespieltertest.h"
#include "protokoll/mitschrift.h"

namespace {

Testprotokoll test(int fragen) {
  Uhrzufall zufall(20260415);
  Mitschrift mitschrift;
  qint64 jetzt = 0;
  mitschrift.setzeUhr([&jetzt] { return jetzt; });
  spieleTest(mitschrift, zufall, fragen, jetzt);
  return mitschrift.protokoll();
}

std::size_t heap() {
  return mallinfo2().uordblks;
}

long vmRssKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& zeile : status.readAll().split('\n')) {
    if (zeile.startsWith("VmRSS:")) {
      return zeile.mid(6).trimmed().split(' ').first().toLong();
    }
  }
  return -1;
}

// Opening the review of a 200-question test until its first picture is painted, and closing it.
void auswertungOeffnen(benchmark::State& zustand) {
  const Testprotokoll protokoll = test(200);
  for (auto _ : zustand) {
    Auswertung fenster(protokoll, nullptr);
    fenster.show();
    QApplication::processEvents();
  }
}
BENCHMARK(auswertungOeffnen)->Unit(benchmark::kMillisecond);

// Moving the selection one row on: the sheet drawn again from the record and the window repainted.
void auswertungNaechsteZeile(benchmark::State& zustand) {
  Auswertung fenster(test(200), nullptr);
  fenster.show();
  QApplication::processEvents();
  int zeile = 0;
  for (auto _ : zustand) {
    zeile = (zeile + 1) % fenster.tb_aufgaben->rowCount();
    fenster.tb_aufgaben->setCurrentCell(zeile, 0);
    QApplication::processEvents();
  }
}
BENCHMARK(auswertungNaechsteZeile)->Unit(benchmark::kMillisecond);

// Heap held by the record, per question and for a 15-minute test at one question a second,
// which no pupil reaches ("weiter" must be clicked and the answer typed each time).
void protokollGroesse(benchmark::State& zustand) {
  constexpr int fragen = 900;
  std::size_t bytes = 0;
  for (auto _ : zustand) {
    const std::size_t vorher = heap();
    Testprotokoll protokoll = test(fragen);
    bytes = heap() - vorher;
    benchmark::DoNotOptimize(protokoll);
  }
  zustand.counters["bytesJeFrage"] = double(bytes) / fragen;
  zustand.counters["bytes15Minuten"] = double(bytes);
}
BENCHMARK(protokollGroesse)->Iterations(1)->Unit(benchmark::kMillisecond);

// What stays behind after 20 (and 100) reviews of a 200-question test were opened and closed,
// after one opening that fills the caches of fonts and styles.
void auswertungenNacheinander(benchmark::State& zustand) {
  const Testprotokoll protokoll = test(200);
  const auto oeffneUndSchliesse = [&protokoll] {
    Auswertung fenster(protokoll, nullptr);
    fenster.show();
    QApplication::processEvents();
    fenster.tb_aufgaben->setCurrentCell(5, 0);
    QApplication::processEvents();
    fenster.close();
    QApplication::processEvents();
  };
  oeffneUndSchliesse();
  long rss = 0;
  long long heapBytes = 0;
  for (auto _ : zustand) {
    malloc_trim(0);
    const long rssVorher = vmRssKiB();
    const std::size_t heapVorher = heap();
    for (int i = 0; i < zustand.range(0); ++i) {
      oeffneUndSchliesse();
    }
    malloc_trim(0);
    rss = vmRssKiB() - rssVorher;
    heapBytes = static_cast<long long>(heap()) - static_cast<long long>(heapVorher);
  }
  zustand.counters["heapZuwachsBytes"] = double(heapBytes);
  zustand.counters["vmRssZuwachsKiB"] = double(rss);
}
BENCHMARK(auswertungenNacheinander)
    ->Arg(20)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

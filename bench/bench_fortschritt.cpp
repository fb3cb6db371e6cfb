// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "fenster/fortschrittfenster.h"
#include "fortschritt/fehlerheft.h"
#include "fortschritt/speicher.h"
#include "fortschritt/stufen.h"
#include "fortschritt/verlauf.h"
#include "generation/uhrzufall.h"
#include "gespieltertest.h"
#include "protokoll/mitschrift.h"

namespace {

constexpr int fragenJeTest = 50;

// Tests of 50 questions of all seven types as the drill keeps them, each verdict written as it
// falls: about a quarter wrong, one in ten skipped, the last one open when the time runs out.
// Two tests a day, the first on 1 September 2025.
void schreibeTests(Speicher& speicher, int tests, std::uint32_t saat) {
  Uhrzufall zufall(saat);
  Mitschrift mitschrift;
  qint64 jetzt = 0;
  int test = 0;
  QDateTime beginn;
  mitschrift.setzeUhr([&jetzt] { return jetzt; });
  mitschrift.setzeTestbeginn([&](const Testprotokoll& protokoll) {
    test = speicher.beginneTest({beginn, protokoll.testSekunden, 0, {}, Testart::neu});
  });
  mitschrift.setzeBeobachter([&](const Testprotokoll&, const Eintrag& eintrag) {
    speicher.speichereFrage(test, eintrag, beginn.addMSecs(jetzt));
  });
  for (int t = 0; t < tests; ++t) {
    beginn = QDateTime(QDate(2025, 9, 1).addDays(t / 2), QTime(t % 2 == 0 ? 9 : 15, 0),
                       Qt::OffsetFromUTC, 7200);
    jetzt = 0;
    spieleTest(mitschrift, zufall, fragenJeTest, jetzt);
  }
}

// A store on disk with `fragen` questions of one pupil, made once per size.
struct Vorrat {
  QTemporaryDir ordner;
  QString pfad;
  double bytesJeFrage = 0;
};

const Vorrat& vorrat(int fragen) {
  static std::map<int, std::unique_ptr<Vorrat>> vorraete;
  std::unique_ptr<Vorrat>& v = vorraete[fragen];
  if (!v) {
    v = std::make_unique<Vorrat>();
    v->pfad = v->ordner.filePath(QStringLiteral("fortschritt.sqlite"));
    qint64 leer = 0;
    {
      Speicher speicher(v->pfad);
      speicher.aktuellerSchueler();
    }
    leer = QFileInfo(v->pfad).size();
    {
      Speicher speicher(v->pfad);
      schreibeTests(speicher, fragen / fragenJeTest, 20260415);
    }
    // Closing the last connection merged the log into the file.
    v->bytesJeFrage = double(QFileInfo(v->pfad).size() - leer) / fragen;
  }
  return *v;
}

// One question written in its own transaction into a store on disk.
void frageSpeichern(benchmark::State& zustand) {
  QTemporaryDir ordner;
  Speicher speicher(ordner.filePath(QStringLiteral("fortschritt.sqlite")));
  const int test = speicher.beginneTest({QDateTime::currentDateTime(), 900, 0, {}, Testart::neu});
  Eintrag eintrag;
  eintrag.typ = 5;
  eintrag.frage = QStringLiteral(
      "Nach einer Preiserhöhung von 20 % kostet eine Ware 3 600 €. Wie viel € betrug der Preis "
      "früher? ");
  eintrag.zuege = {{7, 4}, {9, 2}, {4, 2}, {9, 1}, {2, 1}, {2, 0}};
  eintrag.sollWert = 3000;
  eintrag.antwort = QStringLiteral("3000");
  eintrag.bewertung = Bewertung::richtig;
  eintrag.millisekunden = 8400;
  const QDateTime zeitpunkt = QDateTime::currentDateTime();
  for (auto _ : zustand) {
    ++eintrag.nummer;
    if (!speicher.speichereFrage(test, eintrag, zeitpunkt)) {
      zustand.SkipWithError(qPrintable(speicher.letzterFehler()));
      break;
    }
  }
}
BENCHMARK(frageSpeichern)->Unit(benchmark::kMicrosecond);

// What the window "Fortschritt" needs when it opens: the store opened, the pupil's tests and
// answers read, the levels, the plot and the Fehlerheft computed.
void fortschrittOeffnen(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  qsizetype fehler = 0;
  for (auto _ : zustand) {
    Speicher speicher(v.pfad);
    const int schueler = speicher.aktuellerSchueler();
    const QList<Testuebersicht> tests = speicher.tests(schueler);
    const QList<Antwort> antworten = speicher.antworten(schueler);
    const QList<Stufe> stufen = stufenJeBereich(antworten);
    const QList<QList<Tageswert>> tage = verlauf(antworten);
    fehler = fehlerheft(antworten).size();
    benchmark::DoNotOptimize(tests);
    benchmark::DoNotOptimize(stufen);
    benchmark::DoNotOptimize(tage);
  }
  zustand.counters["bytesJeFrage"] = v.bytesJeFrage;
  zustand.counters["imFehlerheft"] = double(fehler);
}
BENCHMARK(fortschrittOeffnen)->Arg(20000)->Unit(benchmark::kMillisecond);

// One opening of the window "Fortschritt": built and filled from the store, shown and
// painted (offscreen), then closed.
[[gnu::noinline]] void oeffneFortschritt(Speicher& speicher) {
  FortschrittFenster fenster(speicher, QString(), 5);
  fenster.show();
  QApplication::processEvents();
}

// What the program has done before the pupil first chooses "Fortschritt": the store opened and
// checked at start, the fonts loaded. A function of its own, so that a profiler can leave it out.
[[gnu::noinline]] void wieNachDemStart(Speicher& speicher) {
  oeffneFortschritt(speicher);
}

// What the pupil waits for after choosing "Fortschritt" (F4) with the store open since the
// program's start, as in the drill.
void fortschrittFenster(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  Speicher speicher(v.pfad);
  wieNachDemStart(speicher);
  for (auto _ : zustand) {
    oeffneFortschritt(speicher);
  }
}
BENCHMARK(fortschrittFenster)->Arg(20000)->Unit(benchmark::kMillisecond);

// Opening the store, once at the program's start: its quick check reads the whole file.
void speicherOeffnen(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  for (auto _ : zustand) {
    Speicher speicher(v.pfad);
    benchmark::DoNotOptimize(speicher.aktuellerSchueler());
  }
}
BENCHMARK(speicherOeffnen)->Arg(20000)->Unit(benchmark::kMillisecond);

// The parts of it: reading the answers alone, and computing from answers already read.
void antwortenLesen(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  Speicher speicher(v.pfad);
  const int schueler = speicher.aktuellerSchueler();
  for (auto _ : zustand) {
    benchmark::DoNotOptimize(speicher.antworten(schueler));
  }
}
BENCHMARK(antwortenLesen)->Arg(20000)->Unit(benchmark::kMillisecond);

void fortschrittBerechnen(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  Speicher speicher(v.pfad);
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  for (auto _ : zustand) {
    benchmark::DoNotOptimize(stufenJeBereich(antworten));
    benchmark::DoNotOptimize(verlauf(antworten));
    benchmark::DoNotOptimize(fehlerheft(antworten));
  }
}
BENCHMARK(fortschrittBerechnen)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// Written one by one, a store larger than this would take many minutes to make.
constexpr int geschriebeneFragen = 20000;

// Runs statements on the file through a connection of its own, past the store.
bool vonHand(const QString& pfad, const QStringList& sql) {
  bool gut = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
    db.setDatabaseName(pfad);
    gut = db.open();
    QSqlQuery abfrage(db);
    for (const QString& zeile : sql) {
      gut = gut && abfrage.exec(zeile);
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("hand"));
  return gut;
}

// The store as the version before checksums left it.
bool alsVersion4(const QString& pfad) {
  return vonHand(
      pfad, {QStringLiteral("ALTER TABLE frage DROP COLUMN pruefsumme"),
             QStringLiteral("DROP TABLE beiseite"), QStringLiteral("PRAGMA user_version = 4")});
}

const Vorrat& vorrat(int fragen);

// A larger store from the written one: its tests copied under new ids, then brought up to date
// from version 4, so that every copy gets a checksum of its own.
bool vervielfache(const QString& pfad, int fragen) {
  const Vorrat& vorlage = vorrat(geschriebeneFragen);
  constexpr int testsInDerVorlage = geschriebeneFragen / fragenJeTest;
  if (!QFile::copy(vorlage.pfad, pfad)) {
    return false;
  }
  QStringList sql = {QStringLiteral("BEGIN")};
  for (int kopie = 1; kopie < fragen / geschriebeneFragen; ++kopie) {
    const int versatz = kopie * testsInDerVorlage;
    sql << QStringLiteral(
               "INSERT INTO test SELECT id + %1, schueler, beginn, versatz, sekunden, nummer, "
               "arten, art FROM test WHERE id <= %2")
               .arg(versatz)
               .arg(testsInDerVorlage)
        << QStringLiteral(
               "INSERT INTO frage SELECT test + %1, nummer, bewertung, daten, fehlerart, "
               "schritte, 0 FROM frage WHERE test <= %2")
               .arg(versatz)
               .arg(testsInDerVorlage);
  }
  sql << QStringLiteral("COMMIT");
  if (!vonHand(pfad, sql) || !alsVersion4(pfad)) {
    return false;
  }
  Speicher speicher(pfad);
  return speicher.aktuellerSchueler() > 0;
}

const Vorrat& vorrat(int fragen) {
  static std::map<int, std::unique_ptr<Vorrat>> vorraete;
  std::unique_ptr<Vorrat>& v = vorraete[fragen];
  if (!v && fragen > geschriebeneFragen) {
    v = std::make_unique<Vorrat>();
    v->pfad = v->ordner.filePath(QStringLiteral("fortschritt.sqlite"));
    if (!vervielfache(v->pfad, fragen)) {
      qFatal("Der große Vorrat ließ sich nicht anlegen.");
    }
  }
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

// The check of the whole file on opening, quick (0) or full (1), through a connection opened
// for it as the store opens one; the full check also compares every index with its table and
// the order of the keys.
void speicherPruefen(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  const QString pragma = zustand.range(1) == 0 ? QStringLiteral("PRAGMA quick_check(1)")
                                               : QStringLiteral("PRAGMA integrity_check(1)");
  for (auto _ : zustand) {
    bool heil = false;
    {
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pruefen"));
      db.setDatabaseName(v.pfad);
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      QSqlQuery abfrage(db);
      heil = db.open() && abfrage.exec(pragma) && abfrage.next() &&
             abfrage.value(0).toString() == QStringLiteral("ok");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pruefen"));
    if (!heil) {
      zustand.SkipWithError("Die Prüfung fand die Datei nicht heil.");
      break;
    }
  }
  zustand.counters["MB"] = double(QFileInfo(v.pfad).size()) / 1e6;
}
BENCHMARK(speicherPruefen)
    ->ArgsProduct({{2000, 20000, 200000}, {0, 1}})
    ->ArgNames({"fragen", "ganz"})
    ->Unit(benchmark::kMillisecond);

// Opening a store of version 4: every question's checksum computed and written, once.
void speicherAufVersion5(benchmark::State& zustand) {
  const Vorrat& v = vorrat(static_cast<int>(zustand.range(0)));
  for (auto _ : zustand) {
    zustand.PauseTiming();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("fortschritt.sqlite"));
    const bool bereit = QFile::copy(v.pfad, pfad) && alsVersion4(pfad);
    zustand.ResumeTiming();
    Speicher speicher(pfad);
    if (!bereit || speicher.aktuellerSchueler() == 0) {
      zustand.SkipWithError("Der Speicher ließ sich nicht auf den neuen Stand bringen.");
      break;
    }
  }
}
BENCHMARK(speicherAufVersion5)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

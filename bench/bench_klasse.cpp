// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "klasse/klassendaten.h"
#include "klasse/uebersichtsdatei.h"

namespace {

constexpr int klassengroesse = 30;
constexpr int testNummer = 4711;

// A pupil's export of `fragen` questions as the progress export writes it: tests of 20
// questions over a few weeks, the first of them numbered, three in four right.
QByteArray export_(int schueler, int fragen) {
  static const char* const arten[] = {"Prozentwert", "Prozentwert mit Preisänderung",
                                      "Grundwert",   "Grundwert mit Preisänderung",
                                      "Prozentsatz", "Prozentsatz mit Preisänderung"};
  QByteArray text =
      "\xEF\xBB\xBFZeitpunkt;Schüler;Test;Testnummer;Nr;Art;Aufgabe;Antwort;Richtig wäre;"
      "Bewertung;Sekunden;Antwort als Zahl\r\n";
  const QDateTime anfang(QDate(2026, 10, 1), QTime(8, 0), Qt::OffsetFromUTC, 3600);
  for (int i = 0; i < fragen; ++i) {
    const int test = i / 20 + 1;
    const int nr = i % 20 + 1;
    const bool richtig = (i * 7 + schueler) % 4 != 0;
    const int grundwert = 100 + (i * 37 + (test == 1 ? 0 : schueler * 11)) % 900;
    const int prozent = 1 + (i * 13) % 99;
    const QString soll = QString::number(grundwert * prozent / 100);
    const QString antwort = richtig ? soll : QString::number(grundwert * prozent / 10);
    text += QStringLiteral(
                "%1;Kind %2;%3;%4;%5;%6;Wie viel sind %7 % von %8 € ?;%9;%10;%11;"
                "%12,%13;%9\r\n")
                .arg(anfang.addSecs(3600LL * 6 * test + 30 * nr)
                         .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss+01:00")))
                .arg(schueler)
                .arg(test)
                .arg(test == 1 ? QString::number(testNummer) : QString())
                .arg(nr)
                .arg(QString::fromUtf8(arten[i % 6]))
                .arg(prozent)
                .arg(grundwert)
                .arg(antwort, soll, richtig ? QStringLiteral("richtig") : QStringLiteral("falsch"))
                .arg(3 + i % 20)
                .arg(i % 10)
                .toUtf8();
  }
  return text;
}

class Klassenordner {
 public:
  explicit Klassenordner(int fragen) {
    for (int k = 0; k < klassengroesse; ++k) {
      QFile datei(ordner_.filePath(QStringLiteral("kind-%1.csv").arg(k)));
      if (datei.open(QIODevice::WriteOnly)) {
        datei.write(export_(k, fragen));
      }
      pfade_ << datei.fileName();
    }
  }
  Klassendaten lies() const {
    Klassendaten klasse;
    for (const QString& pfad : pfade_) {
      klasse.liesDatei(pfad);
    }
    return klasse;
  }
  QString ziel(const QString& name) const { return ordner_.filePath(name); }

 private:
  QTemporaryDir ordner_;
  QStringList pfade_;
};

// Reading and merging 30 exports; two sizes show that it grows with the rows, and what a row
// costs in memory.
void klasseLesen(benchmark::State& zustand) {
  const int fragen = static_cast<int>(zustand.range(0));
  const Klassenordner ordner(fragen);
  qsizetype belegt = 0;
  qsizetype zeilen = 0;
  for (auto _ : zustand) {
    const Klassendaten klasse = ordner.lies();
    belegt = klasse.belegt();
    zeilen = klasse.zeilen();
  }
  zustand.counters["zeilen"] = static_cast<double>(zeilen);
  zustand.counters["bytes_je_zeile"] = static_cast<double>(belegt) / static_cast<double>(zeilen);
  zustand.SetItemsProcessed(zustand.iterations() * zeilen);
}
BENCHMARK(klasseLesen)->Arg(1000)->Arg(2000)->ArgName("fragen")->Unit(benchmark::kMillisecond);

// The whole command line's work: 30 exports of 2 000 questions read, merged, evaluated with
// the item analysis, laid out and written as a PDF and a CSV.
void klassenuebersicht(benchmark::State& zustand) {
  const Klassenordner ordner(2000);
  QString fehler;
  double seiten = 0;
  for (auto _ : zustand) {
    const Klassendaten klasse = ordner.lies();
    const Uebersichtsausgabe ausgabe = setzeUebersicht(klasse, testNummer, QDate(2026, 12, 16));
    if (!schreibeUebersicht(ausgabe, ordner.ziel(QStringLiteral("klasse.pdf")),
                            ordner.ziel(QStringLiteral("klasse.csv")), fehler)) {
      zustand.SkipWithError(qPrintable(fehler));
      return;
    }
    seiten = static_cast<double>(ausgabe.seiten.size());
  }
  zustand.counters["seiten"] = seiten;
}
BENCHMARK(klassenuebersicht)->Unit(benchmark::kMillisecond);

}  // namespace

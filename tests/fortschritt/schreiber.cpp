// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Writes questions into a progress store for the durability tests and prints a line for each
// one the store has confirmed, so that the test knows what must survive a kill.
// Usage: fortschritt-schreiber <pfad> <anzahl> [mitleser]   (anzahl 0: until killed)
// With "mitleser", a second store on the same file reads the answers after the first one, as
// the window "Fortschritt" does beside the writing thread, and "gelesen" is printed.
#include <QCoreApplication>
#include <cstdio>

#include "fortschritt/speicher.h"

int main(int argc, char** argv) {
  QCoreApplication anwendung(argc, argv);
  if (argc != 3 && argc != 4) {
    std::fputs("Aufruf: fortschritt-schreiber <pfad> <anzahl> [mitleser]\n", stderr);
    return 2;
  }
  const bool mitLeser = argc == 4 && QByteArray(argv[3]) == "mitleser";
  Speicher speicher(QString::fromLocal8Bit(argv[1]));
  const int anzahl = QByteArray(argv[2]).toInt();
  const int test = speicher.beginneTest({QDateTime::currentDateTime(), 300, 0, {}, Testart::neu});
  if (test == 0) {
    std::fprintf(stderr, "%s\n", qPrintable(speicher.letzterFehler()));
    return 1;
  }
  std::printf("test %d\n", test);
  std::fflush(stdout);
  for (int nummer = 1; anzahl == 0 || nummer <= anzahl; ++nummer) {
    Eintrag eintrag;
    eintrag.nummer = nummer;
    eintrag.typ = 1 + nummer % 7;
    eintrag.frage = QStringLiteral("Frage %1 von Test %2").arg(nummer).arg(test);
    eintrag.zuege = {{7, nummer % 7}, {9, nummer % 9}};
    eintrag.sollWert = nummer;
    eintrag.antwort = QString::number(nummer);
    eintrag.bewertung = Bewertung::richtig;
    eintrag.millisekunden = nummer;
    if (!speicher.speichereFrage(test, eintrag, QDateTime::currentDateTime())) {
      std::fprintf(stderr, "%s\n", qPrintable(speicher.letzterFehler()));
      return 1;
    }
    std::printf("%d\n", nummer);
    std::fflush(stdout);
    if (mitLeser && nummer == 1) {
      Speicher leser(QString::fromLocal8Bit(argv[1]));
      leser.antworten(leser.aktuellerSchueler());
      std::printf("gelesen\n");
      std::fflush(stdout);
    }
  }
  return 0;
}

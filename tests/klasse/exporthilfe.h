// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The export's header line, without its line end.
inline QString exportKopf() {
  return QStringLiteral(
      "Zeitpunkt;Schüler;Test;Testnummer;Nr;Art;Aufgabe;Antwort;Richtig wäre;Bewertung;Sekunden;"
      "Antwort als Zahl");
}

// A file as the export writes it: the byte order mark, the header and the rows, each line
// ending in CRLF.
inline QByteArray exportDatei(const QStringList& zeilen, const QString& kopf = exportKopf()) {
  QString text = kopf + QStringLiteral("\r\n");
  for (const QString& zeile : zeilen) {
    text += zeile + QStringLiteral("\r\n");
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// A right answer of Anna's, at minute `minute` of 2 March 2026, question `nr` of test 1.
inline QString annasZeile(int minute = 0, int nr = 1, const QString& bewertung = "richtig") {
  return QStringLiteral(
             "2026-03-02T10:%1:00+01:00;Anna;1;4711;%2;Prozentwert;Wie viel sind 3 % von 200 ?;"
             "6;6;%3;2,0;6")
      .arg(minute, 2, 10, QLatin1Char('0'))
      .arg(nr)
      .arg(bewertung);
}

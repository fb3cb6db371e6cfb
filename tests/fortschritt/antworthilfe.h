// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDateTime>
#include <QStringList>

#include "fortschritt/antwort.h"

// A moment on day `tag` (1: Monday, 2 March 2026) in Central European Time.
inline QDateTime amTag(int tag, int minute = 0) {
  return QDateTime(QDate(2026, 3, 1).addDays(tag), QTime(10, 0).addSecs(60 * minute),
                   Qt::OffsetFromUTC, 3600);
}

// A pupil's answers to one question written as text, for tables: words "T:ZEICHEN", T the day,
// each sign one answer a minute after the one before: R right, F wrong, U skipped, O left open
// when the time ran out, o shown but never judged.
inline QList<Antwort> verlaufAus(const QString& text, int typ = 1,
                                 const Zuege& zuege = {{1, 0}, {2, 1}, {9, 4}}) {
  QList<Antwort> antworten;
  for (const QString& wort : text.split(u' ', Qt::SkipEmptyParts)) {
    const int tag = wort.section(u':', 0, 0).toInt();
    const QString zeichen = wort.section(u':', 1);
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
      Antwort antwort;
      antwort.zeitpunkt = amTag(tag, static_cast<int>(i));
      antwort.typ = typ;
      antwort.zuege = zuege;
      antwort.frage = QStringLiteral("Frage %1").arg(typ);
      antwort.sollWert = 42;
      antwort.millisekunden = 5000;
      switch (zeichen[i].unicode()) {
        case 'R':
          antwort.bewertung = Bewertung::richtig;
          break;
        case 'F':
          antwort.bewertung = Bewertung::falsch;
          break;
        case 'U':
          antwort.bewertung = Bewertung::uebersprungen;
          break;
        case 'O':
          break;
        default:
          antwort.millisekunden = -1;
          break;
      }
      antworten.append(antwort);
    }
  }
  return antworten;
}

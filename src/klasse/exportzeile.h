// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QtGlobal>
#include <tuple>

#include "protokoll/testprotokoll.h"

// One row of a pupil's export, kept small: numbers as numbers, texts as their numbers in the
// class's Textvorrat. The pupil is the list the row is in.
struct Exportzeile {
  qint64 zeitpunkt = 0;   // milliseconds since 1970 in UTC
  qint32 test = 0;        // the test's id in the pupil's store
  qint32 testNummer = 0;  // 0: a test from the clock
  qint32 nummer = 0;
  qint32 zehntel = -1;  // the seconds in tenths; -1 while a question had no time
  quint32 aufgabe = 0;
  quint32 antwort = 0;
  quint32 sollwert = 0;  // "Richtig wäre" as written
  quint32 antwortZahl = 0;
  quint32 fehlerart = 0;  // 0 where the export has no such column
  qint16 versatz = 0;     // minutes from UTC at the pupil's place then
  qint8 typ = 0;          // a question type code of the row's area
  quint8 bewertung = 0;   // a Bewertung

  Bewertung urteil() const { return static_cast<Bewertung>(bewertung); }
  // Judged as the levels count it: not open, or open when the time ran out.
  bool beurteilt() const { return urteil() != Bewertung::offen || zehntel >= 0; }
  bool richtig() const { return urteil() == Bewertung::richtig; }

  // What makes a row the same row in two exports of one store: a question of a test is kept
  // once, replaced when its verdict falls, and the moment tells a later verdict apart.
  auto schluessel() const { return std::tuple(zeitpunkt, test, nummer); }
  bool operator==(const Exportzeile&) const = default;
};

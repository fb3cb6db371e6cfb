// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDateTime>
#include <QString>

#include "protokoll/testprotokoll.h"

// One stored question as the progress views read it: what was asked, what the pupil typed and
// how it was judged, with the moment of the verdict in the pupil's local time then.
struct Antwort {
  QDateTime zeitpunkt;
  int typ = 0;
  Bewertung bewertung = Bewertung::offen;
  Zuege zuege;
  QString frage;
  Real6 sollWert;
  QString antwort;
  qint64 millisekunden = -1;
  QString fehlerart;  // see Eintrag
  QString schritte;
  int testId = 0;
  int nummer = 0;

  // Judged: right, wrong, skipped, or left open when the time ran out (that one has its time).
  // Only judged answers count for levels, the plot and the Fehlerheft.
  bool beurteilt() const { return bewertung != Bewertung::offen || millisekunden >= 0; }
  bool richtig() const { return bewertung == Bewertung::richtig; }
  // The question as the drill asks it again (Mitschrift::nachholen).
  Eintrag alsEintrag() const;
};
// Every member moves as its bytes do, so a list of a whole history grows by reallocating
// instead of moving twenty thousand answers one by one.
Q_DECLARE_TYPEINFO(Antwort, Q_RELOCATABLE_TYPE);

// How much of each answer to read: all of it, or what the counts of the progress view need
// (type, verdict, time, draws and mistake), without the question's text and value, the answer
// as typed and the steps. Those took half the time of reading a long history.
enum class Lesart { ganz, zumZaehlen };

// The index in bereiche() of the area a type code belongs to; -1 for an unknown code.
int bereichVon(int typ);

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "protokoll/testprotokoll.h"

// A question area as the pupil knows it, and the type codes that belong to it.
struct Bereich {
  QString name;
  QList<int> typen;
};

// Prozentwert, Grundwert and Prozentsatz, each without and with a price change.
const QList<Bereich>& bereiche();

// The summary of a test, one line each: the test number if there is one, right of counted with
// the share in percent, the test length, then right of counted per area that had a counted
// question.
QStringList zusammenfassung(const Testprotokoll& protokoll);
// Its line of right of counted: "7 von 10 richtig (70 %)".
QString standZeile(const Testprotokoll& protokoll);

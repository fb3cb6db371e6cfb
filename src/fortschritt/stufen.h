// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "fortschritt/antwort.h"

// How far a pupil has come in one question area.
enum class Stufe { neu, angefangen, sicher, gemeistert };

// "neu", "angefangen", "sicher", "gemeistert".
QString stufenName(Stufe stufe);

// The level from the answers of one area, oldest first. Only judged answers count (right,
// wrong, skipped, and open when the time ran out); each is judged on the last ten up to it:
// - none at all: neu;
// - fewer than five, or under 80 % of them right: angefangen;
// - at least 80 % right: sicher;
// - ten answers, at least nine of them right, and the right ones fall on at least two
//   different calendar days: gemeistert. One good evening is not yet mastery.
// A right answer never lowers the level: it stays at the highest those ten gave since the last
// answer that was not right. Only such an answer lets it fall, to what its ten give.
Stufe stufe(const QList<Antwort>& antworten);

// The level of each area, in the order of bereiche(), from all answers of a pupil (oldest
// first); answers of an unknown type are ignored.
QList<Stufe> stufenJeBereich(const QList<Antwort>& antworten);

// The answers each area's level is judged from, in the order of bereiche(): its last ten
// judged ones, oldest first. They point into `antworten`.
QList<QList<const Antwort*>> letzteJeBereich(const QList<Antwort>& antworten);

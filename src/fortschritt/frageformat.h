// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <optional>

#include "fortschritt/antwort.h"
#include "protokoll/testprotokoll.h"

// How the store keeps a question in a few bytes. Whole numbers are zigzag varints (7 bits a
// byte, the high bit set on all but the last), so the small numbers that are the rule here
// take one byte each.

// The draws: n and value of each draw in turn.
QByteArray packeZuege(const Zuege& zuege);
// Nothing unless the bytes are whole pairs of well-formed varints within int.
std::optional<Zuege> entpackeZuege(QByteArrayView bytes);

// All of a question but its test, number and verdict, which the table keeps in columns of
// their own: a format byte, then type, milliseconds, the moment of the verdict (milliseconds
// since 1970 UTC and the offset from UTC in seconds), the value as the 8 bytes of its double
// (which holds a Real6 exactly), the packed draws, the text and the answer as typed (UTF-8),
// each of the last three after its length.
QByteArray packeFrage(const Eintrag& eintrag, const QDateTime& zeitpunkt);
// Fills those fields of `antwort`, the value and the two texts only when read `ganz`; false if
// the bytes are no such record (it may then be partly filled).
bool entpackeFrage(QByteArrayView bytes, Antwort& antwort, Lesart lesart = Lesart::ganz);

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "protokoll/testprotokoll.h"

class Speicher;

// One text field as RFC 4180 wants it with ";" between fields: in double quotes, each quote
// doubled, if it holds ";", a quote, CR or LF; otherwise as it is. A text that starts with "=",
// "+", "-", "@", a tab or a CR, which a spreadsheet would run as a formula, gets an apostrophe
// in front, inside the quotes ("'=1+1"). Numbers are written without it and stay numbers.
QString csvFeld(const QString& text);

// A typed answer as the drill reads it, in the CSV's number format (decimal comma, nine
// significant digits): "4.0" and "4,0" both give "4". Empty when it is no number.
QString zahlFeld(const QString& antwort);

// The file name proposed for one pupil's export on `tag`, so that a class's files can lie in one
// folder side by side: "Prozenttrainer-Anna-2026-12-16.csv", without a name
// "Prozenttrainer-2026-12-16.csv". Characters that a file name on Linux, Windows or macOS cannot
// hold, and blanks, become "_" ; a leading dot is dropped.
QString exportDateiname(const QString& schueler, QDate tag);

// Writes the questions of one pupil, or of all pupils without `schuelerId`, as CSV for German
// spreadsheets: UTF-8 with a byte order mark, ";" between fields, CRLF at the end of each line,
// a decimal comma in numbers. One row per question, oldest first, with the columns
// Zeitpunkt (ISO 8601 with the offset from UTC), Schüler, Test (its id in the store),
// Testnummer (empty for a test from the clock), Nr, Art (the question area), Aufgabe,
// Antwort (as typed), Richtig wäre (as the program shows it), Bewertung, Sekunden (one
// decimal; empty while a question has no time), Antwort als Zahl (the typed answer as the drill
// read and judged it, empty where it read no number), Fehlerart (the typical mistake the tutor
// named, empty for none) and Schritte (steps right at the first try when the question was worked
// through step by step, "3/4"; else empty). Text cells that a spreadsheet would take
// for a formula are defused (csvFeld).
//
// The file appears whole or not at all (written beside it first, then renamed). `pfad` must be
// a regular file or a new name in an existing folder; a folder, a device or a pipe is refused,
// as is an unknown pupil. False with a German message in `fehler` if anything fails.
//
// Questions damaged in the store are left out, as the window "Fortschritt" leaves them out, and
// the rest is exported; what the store said of them goes to `fehlend`, if given.
bool exportiere(Speicher& speicher, const QString& pfad, std::optional<int> schuelerId,
                QString& fehler, QStringList* fehlend = nullptr);

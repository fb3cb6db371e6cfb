// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "arbeitsblatt/auftrag.h"
#include "arbeitsblatt/fragensatz.h"
#include "arbeitsblatt/seite.h"

// The result of a question as the question asks for it: "126 000 €", "9 %".
QString ergebniszelle(const Aufgabe& aufgabe);

// The results of the whole class for marking at a glance: a row per sheet, headed by its
// number, and a column per question. Columns that do not fit the width continue in a further
// table below, the sheet numbers repeated; a table that reaches the foot of a page continues on
// the next under its column heads again. For duplex printing the table, too, takes an even
// number of pages, so that a second copy of a print job starts on a front side.
QList<Seite> ergebnisSeiten(const Fragensatz& satz, Satzweise weise);

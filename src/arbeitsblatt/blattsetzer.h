// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "arbeitsblatt/auftrag.h"
#include "arbeitsblatt/fragensatz.h"
#include "arbeitsblatt/seite.h"

// The pupils' worksheets of the set, each from a page of its own: the title with lines for
// name, class, date and points, then every question with room to work and a line for its
// result. Every further page of a sheet starts with a short line that names the sheet and
// leaves room for the name again, so that a loose page finds its owner.
QList<Seite> schuelerSeiten(const Fragensatz& satz, Satzweise weise);

// The answer keys of the set, each from a page of its own: every question with its result,
// written as the question asks for it, and its whole worked solution.
QList<Seite> loesungsSeiten(const Fragensatz& satz, Satzweise weise);

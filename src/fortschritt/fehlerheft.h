// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "fortschritt/antwort.h"
#include "protokoll/testprotokoll.h"

// The Fehlerheft: the questions a pupil still gets wrong, to be asked again with the same
// numbers.
//
// A question is known by its type and the draws of its generator; the drill's type draw (the
// first of the draws) is left out, since it depends on the kinds enabled at the time and is
// drawn anew when a question is asked again. A question enters when it is answered wrong,
// skipped, or left open when the time ran out. It leaves once it has been answered right on
// two different calendar days after its last mistake; another mistake starts that over. Only
// judged answers count.
//
// From all answers of a pupil, oldest first: the questions in the Fehlerheft now, the one that
// entered first at the front, each as an Eintrag (type, text, draws and value of its last
// mistake) to be handed to Mitschrift::nachholen.
QList<Eintrag> fehlerheft(const QList<Antwort>& antworten);

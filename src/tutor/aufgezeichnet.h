// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <optional>

#include "generation/groessen.h"
#include "protokoll/testprotokoll.h"

// The quantities of a recorded question from its type and its draws, the drill's type draw
// first, as the record and the store keep them. Nothing unless the generator of that type takes
// exactly these draws.
std::optional<Groessen> groessenAus(int typ, const Zuege& zuege);

// The same for a question of a record or the store; nothing either when the quantities do not
// give its recorded right value.
std::optional<Groessen> groessenAus(const Eintrag& eintrag);

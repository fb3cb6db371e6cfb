// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <optional>

#include "generation/frage.h"
#include "protokoll/testprotokoll.h"

// Draws a recorded question again on the sheet: its generator gets the recorded draws, the
// drill's type draw left out. Nothing comes back (and the sheet must not be trusted) unless the
// generator took exactly the recorded draws and gave the recorded text and value.
std::optional<Frage> spieleNach(const Eintrag& eintrag, Blatt& blatt);

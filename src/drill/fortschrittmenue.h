// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class TForm1;

// The menu item "Fortschritt" after "Auswertung", and the store behind it: every question is
// handed to a writing thread the moment its verdict falls, and written at once if the store
// takes it. The store opens on the first write, not at start. A slow or failing store never
// holds up the drill nor opens a box during a test: what it does not take is kept and written
// later while the program runs, and the window says what is missing. The store is the one at the
// desktop's data location.
void erstelleFortschrittMenue(TForm1& form);

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class TForm1;

// The menu item "Fortschritt" after "Auswertung", and the store behind it: every question is
// written the moment its verdict falls. The store opens on the first write, not at start, and a
// failing store never stops the drill nor opens a box during a test; the window says what went
// wrong. The store is the one at the desktop's data location.
void erstelleFortschrittMenue(TForm1& form);

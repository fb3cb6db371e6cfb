// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class QMenuBar;

// The menu bar as desktop users know it, whatever the style: Alt pressed and released alone,
// or F10, puts the keyboard into the bar on its first menu; the arrow keys and Enter choose,
// Esc leaves. Its menus are drawn in the bar's font. Call it once the menus are in the bar.
void richteMenueleisteEin(QMenuBar* leiste);

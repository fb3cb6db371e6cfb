// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

class TForm1;

// The tutor in the main window. After a wrong answer whose number gives a typical mistake away,
// a sentence below the controls says what was computed and what the question asks; the window
// grows by it while it shows, and the worked solution window shows it above the sheet. Beside
// "Lösung" the button "Schritt für Schritt" opens the worked solution asked step by step. Both
// only read the record: the score, the clock and the verdict stay as they are.
void erstelleTutorhilfe(TForm1& form);

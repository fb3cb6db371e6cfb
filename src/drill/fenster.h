// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class TForm1;
class TOKBottomDlg;
class TFm_loesung;

// The three windows live from start to end of the run and are reachable from everywhere.
extern TForm1* Form1;
extern TOKBottomDlg* OKBottomDlg;
extern TFm_loesung* Fm_loesung;

// Creates the windows in their order: the main window, the question-type dialog, the solution
// window. The first one created is the main window; the other two belong to it.
void erzeugeFenster();
void zerstoereFenster();

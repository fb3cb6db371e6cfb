// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <optional>

class QWidget;
class TForm1;

// The menu "Ansicht" after all others: every window at 100 % to 300 %, for a class projector or
// for low vision. Qt takes its scale only as it starts, so a size chosen while no test runs ends
// the event loop with neustartStatus() and the program starts anew at that size; during a test
// the choice is saved and waits for the next start.
void erstelleAnsichtMenue(TForm1& form);

// The size chosen for this account, kept in Qt's settings; readable before any QApplication.
std::optional<int> gespeicherteStufe();
// False when the settings could not be written (a read-only or full configuration folder).
bool speichereStufe(int prozent);

// The event loop's status for a start anew at `prozent`, and back.
int neustartStatus(int prozent);
std::optional<int> neustartStufe(int status);

// The size the window is shown at now, in percent: the one chosen for this start, else the
// desktop's own factor, which may lie between the menu's sizes.
int gezeigteStufe(const QWidget& fenster);
// The largest size up to `prozent` at which the window, its frame included, fits on its screen.
int gehalteneStufe(const QWidget& fenster, int prozent);
// Whether the window with a frame fits its screen at the size it has now, which may be the
// desktop's own scale, listed or not.
bool passtJetzt(const QWidget& fenster);

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Program entry: creates the windows and runs the event loop until the main window closes. Our
// own options ("--arbeitsblatt", "--help") run the worksheet command line instead, without a
// window. Any other argument must be "--zoom PROZENT" or one of Qt's own; a wrong one, or no
// display for the window, ends the program with a German message and the status 2. A new size
// chosen in the menu "Ansicht" starts the program anew in the same process.
int programm(int argc, char* argv[]);

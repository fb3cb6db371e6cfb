// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Program entry: creates the windows and runs the event loop until the main window closes. Our
// own options ("--arbeitsblatt", "--help") run the worksheet command line instead, without a
// window.
int programm(int argc, char* argv[]);

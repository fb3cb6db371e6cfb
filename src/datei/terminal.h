// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Whether a person sits at the program's standard input and standard error, so that a question
// can be asked there and answered from the keyboard.
bool amTerminal();

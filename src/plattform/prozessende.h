// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Ends the process with `status`, as returning it from main does, once everything of the
// program's own has ended: windows, store and temporary files are gone and what is buffered for
// the terminal is written. On Windows the libraries' own clean-up is skipped: the C++ runtime
// runs the main thread's thread-local destructors of Qt only after Qt itself has been
// unloaded, and one of them (an animation timer of the style) then waits for ever.
[[noreturn]] void beendeProzess(int status);

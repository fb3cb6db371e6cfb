// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// For the Windows files of this folder only: the C library's error number for a code of
// GetLastError(), so that Windows' refusals get the same German reasons; a code without one
// comes back as it is.
int fehlernummerAusWindows(unsigned long windowsFehler);

// The same for the code GetLastError() holds now.
int letzterWindowsFehler();

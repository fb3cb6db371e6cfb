// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <string>

// For the Windows files of this folder only.

// A name as Windows' wide functions take it: backslashes, UTF-16.
std::wstring windowsName(const QString& pfad);

// Whether a name is one of the devices Windows has in every folder (CON, NUL, COM1, "nul.txt"
// too) or lies in the device namespace; opening one has effects of its own.
bool istGeraetename(const QString& pfad);

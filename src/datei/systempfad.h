// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <filesystem>

// A file name for the standard library, in the form Qt's own file functions give the system:
// bytes on POSIX, UTF-16 on Windows.
std::filesystem::path systemPfad(const QString& pfad);

// The way back, for a name the standard library made.
QString qtPfad(const std::filesystem::path& pfad);

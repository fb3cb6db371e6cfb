// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <optional>

// True when the text is empty or holds nothing but blanks (code 32); a tab makes it false.
bool nurLeerzeichen(const QString& text);

// Reads a typed answer: blanks, an optional sign, digits with an optional decimal comma (not
// both sides empty; a lone comma reads 0), an optional exponent E or e with an optional sign and
// any number of digits, blanks. Nothing else, whatever the locale. The first "." counts as the
// comma. Empty means unreadable, which a value beyond the range of long double is too; a value
// too small for that range reads as 0.
std::optional<long double> leseAntwort(const QString& text);

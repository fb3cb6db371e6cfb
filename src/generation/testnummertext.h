// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <optional>

// A test number as a teacher types or pastes it: "4711", "4 711" or "4.711", groups of three
// with one kind of separator. Anything else, or a number outside 1 to 999 999, gives nothing.
std::optional<int> leseTestnummer(const QString& text);

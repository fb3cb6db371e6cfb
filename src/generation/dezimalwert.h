// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <optional>
#include <string_view>

// The value 0.z1z2z3... · 10^exponent of the decimal digits z (at least one, the first not 0)
// as the nearest long double, a tie to the even one, worked out with whole numbers alone so
// that every system reads a typed answer to the same bits: the C libraries differ here, and
// MinGW's from_chars reads a long double only as precisely as a double. Empty when the value
// lies beyond the largest long double. A value below the normal range that no subnormal long
// double holds exactly reads as 0, as glibc's strtold reports it out of range.
std::optional<long double> dezimalwert(std::string_view ziffern, long long exponent);

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/zahltext.h"

#include <array>
#include <charconv>
#include <cmath>

#include "sheet/realtext.h"

QString zahlText(Real6 x) {
  if (x < 1000) {
    return realText(x);
  }
  // Every Real6 is exact in a double, and its whole part too; printing that double with no
  // decimals gives its exact digits, so amounts from 2^31 upward keep their value instead of
  // wrapping round a 32-bit integer.
  const double ganzerTeil = std::trunc(static_cast<double>(static_cast<long double>(x)));
  std::array<char, 64> puffer{};
  const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(), ganzerTeil,
                                  std::chars_format::fixed, 0)
                        .ptr;
  const QString ziffern = QString::fromLatin1(puffer.data(), ende - puffer.data());

  QString text;
  for (qsizetype i = 0; i < ziffern.size(); ++i) {
    const qsizetype rest = ziffern.size() - i;
    if (i > 0 && rest % 3 == 0) {
      text += u' ';
    }
    text += ziffern[i];
  }
  return text;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/realtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int stellen = 9;
// Every double has a finite decimal expansion of at most 767 significant digits; asking for
// that many gives the exact digits, so rounding at the tenth digit never sees a carry from an
// earlier rounding.
constexpr int alleStellen = 767;

struct Ziffern {
  std::string d;  // d1 d2 ... dk, no trailing zeros
  int n = 0;      // value = 0.d1d2...dk * 10^n
};

// Nine significant digits, a tenth digit of 5 or more rounding the magnitude up.
Ziffern runde(double betrag) {
  std::array<char, alleStellen + 16> puffer{};
  const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), betrag,
                                      std::chars_format::scientific, alleStellen - 1);
  const std::string text(puffer.data(), ergebnis.ptr);
  const auto e = text.find('e');
  std::string alle = text.substr(0, 1) + text.substr(2, e - 2);
  const int exponent = std::stoi(text.substr(e + 1));  // "+05", "-12"

  Ziffern z;
  z.n = exponent + 1;
  z.d = alle.substr(0, stellen);
  if (alle[stellen] >= '5') {
    int i = stellen - 1;
    while (i >= 0 && z.d[i] == '9') {
      z.d[i] = '0';
      --i;
    }
    if (i < 0) {
      z.d.insert(z.d.begin(), '1');
      z.d.pop_back();
      ++z.n;
    } else {
      ++z.d[i];
    }
  }
  z.d.erase(z.d.find_last_not_of('0') + 1);
  return z;
}

QString ohneBreite(double wert) {
  if (wert == 0) {
    return QStringLiteral("0");
  }
  const Ziffern z = runde(std::fabs(wert));
  const int k = static_cast<int>(z.d.size());
  std::string text = std::signbit(wert) ? "-" : "";
  if (z.n >= 1 && z.n <= stellen) {
    text += z.d.substr(0, z.n);
    if (k < z.n) {
      text.append(z.n - k, '0');
    } else if (k > z.n) {
      text += ',' + z.d.substr(z.n);
    }
  } else if (z.n >= -3 && z.n <= 0) {
    text += "0,";
    text.append(-z.n, '0');
    text += z.d;
  } else {
    text += z.d[0];
    if (k > 1) {
      text += ',' + z.d.substr(1);
    }
    text += 'E' + std::to_string(z.n - 1);
  }
  return QString::fromStdString(text);
}

}  // namespace

QString realText(Real6 wert, int breite) {
  QString text = ohneBreite(static_cast<double>(static_cast<long double>(wert)));
  if (text.size() < breite) {
    text.prepend(QString(breite - text.size(), QLatin1Char(' ')));
  }
  return text;
}

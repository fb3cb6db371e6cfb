// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/antworttext.h"

#include "generation/dezimalwert.h"

#include <algorithm>
#include <string>

// Turns typed text into a number in two stages. The text is scanned once from left to right into a
// sign, digit strings and an exponent, and anything left over makes it unreadable. The digits are
// then normalised to the form 0.d1d2... with a decimal exponent, and dezimalwert rounds that to a
// long double. The blank test stands apart from this and shares no state with it.
bool nurLeerzeichen(const QString& text) {
  for (const QChar zeichen : text) {
    if (zeichen != u' ') {
      return false;
    }
  }
  return true;
}

namespace {

bool istZiffer(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Decimal exponents are held saturated far beyond any range that matters.
constexpr long long obergrenze = 1'000'000'000'000LL;

}  // namespace

std::optional<long double> leseAntwort(const QString& eingabe) {
  QString text = eingabe;
  const qsizetype punkt = text.indexOf(u'.');
  if (punkt >= 0) {
    // Only the first point is replaced, so "1.234.5" keeps its second one, which stops the scan
    // and makes the text unreadable.
    text[punkt] = u',';
  }

  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') {
    ++i;
  }
  bool negativ = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negativ = text[i] == u'-';
    ++i;
  }
  std::string ganz;
  std::string bruch;
  while (i < n && istZiffer(text[i])) {
    ganz += static_cast<char>(text[i++].unicode());
  }
  bool komma = false;
  if (i < n && text[i] == u',') {
    komma = true;
    ++i;
    while (i < n && istZiffer(text[i])) {
      bruch += static_cast<char>(text[i++].unicode());
    }
  }
  if (ganz.empty() && bruch.empty() && !komma) {
    return std::nullopt;
  }
  long long exponent = 0;
  // An E without digits after it leaves the exponent at 0, so "5E" reads as 5.
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool exponentNegativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      exponentNegativ = text[i] == u'-';
      ++i;
    }
    while (i < n && istZiffer(text[i])) {
      // Capping at every step keeps the product below about 10^13, so a long row of digits cannot
      // overflow.
      exponent = std::min(exponent * 10 + text[i++].digitValue(), obergrenze);
    }
    if (exponentNegativ) {
      exponent = -exponent;
    }
  }
  while (i < n && text[i] == u' ') {
    ++i;
  }
  if (i != n) {
    return std::nullopt;
  }

  // Digits without their leading zeros, and the decimal exponent of the value 0.d1d2... .
  std::string ziffern = ganz + bruch;
  const auto erste = ziffern.find_first_not_of('0');
  // Also taken for a lone comma, where ziffern is empty.
  if (erste == std::string::npos) {
    return negativ ? -0.0L : 0.0L;
  }
  // "12,5" gives 2 - 0 = 2, so 0.125 · 10^2; "0,0015" gives 1 - 3 = -2, so 0.15 · 10^-2.
  const long long stellen = static_cast<long long>(ganz.size()) - static_cast<long long>(erste);
  ziffern.erase(0, erste);
  const long long dezimalExponent = exponent + stellen;

  // Far outside the range: decide by the exponent alone, which keeps the exact arithmetic small.
  constexpr long long weitDraussen = 6000;
  if (dezimalExponent > weitDraussen) {
    return std::nullopt;
  }
  if (dezimalExponent < -weitDraussen) {
    return negativ ? -0.0L : 0.0L;
  }
  const std::optional<long double> wert = dezimalwert(ziffern, dezimalExponent);
  if (!wert) {
    return std::nullopt;
  }
  return negativ ? -*wert : *wert;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "moodle/antwortwert.h"

#include "generation/ergebnistext.h"

namespace {

// Rounds on the decimal text, digit by digit, without floating-point arithmetic, so that the
// result depends only on the digits dezimalText gives.
constexpr int stellen = 2;

// "12.30" gives "12.3", "5.00" gives "5".
QString ohneNullenHinten(QString text) {
  // Without this check a whole number such as "100" would be cut to "1".
  if (!text.contains(u'.')) {
    return text;
  }
  while (text.endsWith(u'0')) {
    text.chop(1);
  }
  if (text.endsWith(u'.')) {
    text.chop(1);
  }
  return text;
}

}  // namespace

Antwortwert antwortwert(Real6 sollWert) {
  const QString genau = dezimalText(sollWert);
  const qsizetype punkt = genau.indexOf(u'.');
  if (punkt < 0 || genau.size() - punkt - 1 <= stellen) {
    return {genau, QStringLiteral("0"), false};
  }
  const bool negativ = genau.startsWith(u'-');
  const QString betrag = negativ ? genau.mid(1) : genau;
  const qsizetype p = betrag.indexOf(u'.');
  // The amount in hundredths, cut after the second decimal, then rounded on the third.
  QString hundertstel = betrag.left(p) + betrag.mid(p + 1, stellen);
  if (betrag[p + 1 + stellen] >= u'5') {
    qsizetype i = hundertstel.size() - 1;
    // Carries through the nines: 9.996 gives "999", which turns to "000" and gets a 1 in front, so
    // "1000" becomes "10.00" and finally "10".
    while (i >= 0 && hundertstel[i] == u'9') {
      hundertstel[i] = u'0';
      --i;
    }
    if (i < 0) {
      hundertstel.prepend(u'1');
    } else {
      hundertstel[i] = QChar(hundertstel[i].unicode() + 1);
    }
  }
  QString wert = ohneNullenHinten(hundertstel.left(hundertstel.size() - stellen) + u'.' +
                                  hundertstel.right(stellen));
  // Keeps -0.004, which rounds to "0", from becoming "-0".
  if (negativ && wert != u"0") {
    wert.prepend(u'-');
  }
  return {wert, QStringLiteral("0.005"), true};
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/ergebnistext.h"

#include "sheet/realtext.h"

namespace {

// Writes a Real6 as plain decimal text and, from that, as the result a reader sees. ergebnisText
// works on dezimalText's output, so it never meets an exponent: it groups the whole digits, turns
// the point into a comma and appends the unit found through the type code.
constexpr QChar festesLeerzeichen(0x00A0);

}  // namespace

Einheit einheitDesTyps(int typ) {
  switch (typ) {
    case 2:
    case 4:
    case 5:
      return Einheit::euro;
    case 6:
    case 7:
      return Einheit::prozent;
    default:
      return Einheit::keine;
  }
}

QString einheitZeichen(Einheit einheit) {
  switch (einheit) {
    case Einheit::euro:
      return QStringLiteral("€");
    case Einheit::prozent:
      return QStringLiteral("%");
    case Einheit::keine:
      break;
  }
  return {};
}

QString dezimalText(Real6 wert) {
  QString text = realText(wert);
  text.replace(u',', u'.');
  const qsizetype e = text.indexOf(u'E');
  if (e < 0) {
    return text;
  }
  // Very small and very large values come as "1,5E-5"; the point moves by the exponent.
  const int exponent = text.mid(e + 1).toInt();
  QString ziffern = text.left(e);
  const bool negativ = ziffern.startsWith(u'-');
  if (negativ) {
    ziffern.remove(0, 1);
  }
  qsizetype punkt = ziffern.indexOf(u'.');
  if (punkt < 0) {
    punkt = ziffern.size();
  } else {
    ziffern.remove(punkt, 1);
  }
  // For "1.5E-5" the digits are 15 with the point at 1, so it moves to -4 and four zeros go in
  // after "0.", giving 0.000015.
  const qsizetype neuerPunkt = punkt + exponent;
  if (neuerPunkt <= 0) {
    ziffern = QStringLiteral("0.") + QString(-neuerPunkt, u'0') + ziffern;
  } else if (neuerPunkt >= ziffern.size()) {
    ziffern += QString(neuerPunkt - ziffern.size(), u'0');
  } else {
    ziffern.insert(neuerPunkt, u'.');
  }
  return negativ ? u'-' + ziffern : ziffern;
}

QString ergebnisText(Real6 wert, int typ) {
  QString zahl = dezimalText(wert);
  QString text;
  // The sign comes off before grouping, or it would count as a digit and -126 would get a blank
  // after the minus.
  if (zahl.startsWith(u'-')) {
    text += u'-';
    zahl.remove(0, 1);
  }
  const qsizetype punkt = zahl.indexOf(u'.');
  const QString ganz = punkt < 0 ? zahl : zahl.left(punkt);
  for (qsizetype i = 0; i < ganz.size(); ++i) {
    // Counts the digits from here to the end: in 126000 it is 3 at the second 0-based half, i = 3,
    // so the blank goes there.
    const qsizetype rest = ganz.size() - i;
    if (i > 0 && rest % 3 == 0 && ganz.size() > 3) {
      text += festesLeerzeichen;
    }
    text += ganz[i];
  }
  if (punkt >= 0) {
    text += u',' + zahl.mid(punkt + 1);
  }
  const QString einheit = einheitZeichen(einheitDesTyps(typ));
  if (!einheit.isEmpty()) {
    text += festesLeerzeichen + einheit;
  }
  return text;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/vorlesetext.h"

#include <QStringList>

// Turns the sheet's notation into words by plain text replacement. A fraction is split at its
// first slash and each half goes through the same replacement; finished lines are later joined
// into sentences.
QString gesprochen(const QString& text) {
  QString satz = text;
  // The blanks are part of each pattern, so the sign in "-5" stays as it is.
  satz.replace(QStringLiteral(" · "), QStringLiteral(" mal "));
  satz.replace(QStringLiteral(" : "), QStringLiteral(" geteilt durch "));
  satz.replace(QStringLiteral(" - "), QStringLiteral(" minus "));
  satz.replace(QStringLiteral(" − "), QStringLiteral(" minus "));
  return satz;
}

QString bruchGesprochen(const QString& text) {
  const qsizetype strich = text.indexOf(QLatin1Char('/'));
  if (strich < 0) {
    return gesprochen(text);
  }
  return gesprochen(text.left(strich).trimmed()) + QStringLiteral(" durch ") +
         gesprochen(text.mid(strich + 1).trimmed());
}

QString inSaetzen(const QString& zeilen) {
  QStringList saetze;
  for (const QString& zeile : zeilen.split(u'\n', Qt::SkipEmptyParts)) {
    const QString satz = zeile.trimmed();
    // SkipEmptyParts keeps a line of blanks only, and back() must not be called on an empty
    // string.
    if (satz.isEmpty()) {
      continue;
    }
    const QChar letztes = satz.back();
    const bool endetSchon = letztes == u'.' || letztes == u'!' || letztes == u'?';
    // A colon ends a lead-in; the step after it is a sentence of its own.
    saetze.append(letztes == u':' ? satz.chopped(1) + u'.' : endetSchon ? satz : satz + u'.');
  }
  return saetze.join(u' ');
}

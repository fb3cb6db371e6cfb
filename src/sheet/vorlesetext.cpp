// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/vorlesetext.h"

QString gesprochen(const QString& text) {
  QString satz = text;
  satz.replace(QStringLiteral(" · "), QStringLiteral(" mal "));
  satz.replace(QStringLiteral(" : "), QStringLiteral(" geteilt durch "));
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

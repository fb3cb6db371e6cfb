// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/testnummertext.h"

#include <QRegularExpression>

#include "generation/testnummerzufall.h"

std::optional<int> leseTestnummer(const QString& text) {
  // A blank, a no-break or thin space, or a point between groups of three, the same throughout.
  static const QRegularExpression form(
      QStringLiteral("^(?:\\d+|\\d{1,3}([ .\\x{00A0}\\x{202F}\\x{2009}])\\d{3}(?:\\1\\d{3})*)$"));
  const QString knapp = text.trimmed();
  const QRegularExpressionMatch treffer = form.match(knapp);
  if (!treffer.hasMatch()) {
    return std::nullopt;
  }
  QString ziffern = knapp;
  if (!treffer.captured(1).isEmpty()) {
    ziffern.remove(treffer.captured(1));
  }
  // Leading zeros are harmless; more digits than any test number has are not a test number.
  while (ziffern.size() > 1 && ziffern.front() == u'0') {
    ziffern.remove(0, 1);
  }
  bool gut = false;
  const int nummer = ziffern.size() <= 7 ? ziffern.toInt(&gut) : 0;
  if (!gut || nummer < Testnummerzufall::kleinste || nummer > Testnummerzufall::groesste) {
    return std::nullopt;
  }
  return nummer;
}

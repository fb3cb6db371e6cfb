// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/schrift.h"

#include <QFontDatabase>
#include <QHash>

namespace {

const QString ersatz = QStringLiteral("Liberation Sans");

// Asking fontconfig for a face it lacks runs its substitution rules every time a new size or
// name is resolved, which shows in the start-up time; so a missing face is swapped for its
// stand-in here, once per name.
QString vorhandenesGesicht(const QString& name) {
  static QHash<QString, QString> gesichter;
  auto gefunden = gesichter.constFind(name);
  if (gefunden == gesichter.constEnd()) {
    gefunden = gesichter.insert(name, QFontDatabase::hasFamily(name) ? name : ersatz);
  }
  return *gefunden;
}

}  // namespace

QFont schrift(const QString& name, int pixel) {
  QFont font;
  font.setFamilies({vorhandenesGesicht(name), ersatz});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel);
  return font;
}

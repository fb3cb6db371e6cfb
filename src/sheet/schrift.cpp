// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/schrift.h"

#include <QFontDatabase>
#include <QHash>

namespace {

const QString ersatz = QStringLiteral("Liberation Sans");

// Asking fontconfig for a face it lacks runs its substitution rules every time a new size or
// name is resolved, which shows in the start-up time; so a missing face is swapped for its
// stand-in here, once per name. The list of installed families is read, not hasFamily(): that
// runs the same substitution rules once more for every name, a sixth of the start-up's work,
// only to learn that "Arial" is Liberation Sans under another name.
QString vorhandenesGesicht(const QString& name) {
  static QHash<QString, QString> gesichter;
  auto gefunden = gesichter.constFind(name);
  if (gefunden == gesichter.constEnd()) {
    const bool installiert = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    gefunden = gesichter.insert(name, installiert ? name : ersatz);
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

QFont blattschrift(const QString& name, int pixel) {
  QFont font = schrift(name, pixel);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

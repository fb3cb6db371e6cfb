// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes; a missing one reads as "(fehlt)", so that it never passes for an empty file.
inline QByteArray inhalt(const QString& pfad) {
  QFile datei(pfad);
  return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

inline bool schreibe(const QString& pfad, const QByteArray& daten) {
  QFile datei(pfad);
  return datei.open(QIODevice::WriteOnly) && datei.write(daten) == daten.size();
}

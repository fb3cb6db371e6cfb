// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/uebersichtcsv.h"

#include "fortschritt/csvexport.h"

namespace {

// Turns the finished tables into the bytes of one CSV file: the text is built row by row as a
// QString, with csvFeld applied to each cell, and converted to UTF-8 once at the end.
const QString zeilenende = QStringLiteral("\r\n");

QString csvZeile(const QStringList& zellen) {
  QStringList felder;
  for (const QString& zelle : zellen) {
    felder << csvFeld(zelle);
  }
  return felder.join(u';') + zeilenende;
}

}  // namespace

QByteArray uebersichtsCsv(const QString& titel, const QString& stand,
                          const QList<Tabelle>& tabellen) {
  QString text = csvZeile({titel}) + csvZeile({stand});
  for (const Tabelle& tabelle : tabellen) {
    // The row before has already ended its own line, so this extra line end gives the empty line.
    text += zeilenende + csvZeile({tabelle.titel}) + csvZeile(tabelle.kopf);
    for (const QStringList& zeile : tabelle.zeilen) {
      text += csvZeile(zeile);
    }
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

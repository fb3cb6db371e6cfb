// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The text of every page of a PDF, as poppler's pdftotext reads it.
inline QStringList seitenTexte(const QString& pdf) {
  QProcess leser;
  leser.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  if (!leser.waitForFinished(60000) || leser.exitCode() != 0) {
    return {QStringLiteral("(pdftotext gescheitert)")};
  }
  QStringList seiten = QString::fromUtf8(leser.readAllStandardOutput()).split(u'\f');
  seiten.removeLast();  // after the last page's form feed
  return seiten;
}

// The pages of a PDF that Qt wrote, counted without a reader: Qt writes each page's dictionary
// as plain text, "/Type /Page" beside the one "/Type /Pages" of their tree. -1 when unreadable.
inline int seitenzahl(const QString& pdf) {
  QFile datei(pdf);
  if (!datei.open(QIODevice::ReadOnly)) {
    return -1;
  }
  static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
  return static_cast<int>(QString::fromLatin1(datei.readAll()).count(seite));
}

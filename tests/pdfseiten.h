// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QProcess>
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

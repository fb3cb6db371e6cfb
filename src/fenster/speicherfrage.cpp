// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/speicherfrage.h"

#include <QFileInfo>
#include <QMessageBox>

#include "datei/dieselbedatei.h"
#include "plattform/ansage.h"

bool darfErsetzen(QWidget* eltern, const QString& titel, const QStringList& pfade) {
  QStringList vorhanden;
  for (const QString& datei : pfade) {
    if (!QFileInfo::exists(datei)) {
      continue;
    }
    // Through a link the file at its end changes, wherever it is; that one is named.
    vorhanden << nameMitZiel(datei, QFileInfo(datei).fileName());
  }
  if (vorhanden.isEmpty()) {
    return true;
  }
  const QString frage =
      vorhanden.size() == 1
          ? QStringLiteral("Die Datei %1 gibt es schon. Soll sie ersetzt werden?").arg(vorhanden[0])
          : QStringLiteral("Die Dateien %1 und %2 gibt es schon. Sollen sie ersetzt werden?")
                .arg(vorhanden[0], vorhanden[1]);
  QMessageBox box(QMessageBox::Question, titel, frage, QMessageBox::Yes | QMessageBox::No, eltern);
  box.setDefaultButton(QMessageBox::No);
  return zeigeGesprochen(box) == QMessageBox::Yes;
}

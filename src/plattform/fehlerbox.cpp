// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/fehlerbox.h"

#include <QMessageBox>
#include <QString>

#include "plattform/ansage.h"

// Reads the exception's text as UTF-8, closes it with a full stop unless it already has one, and
// shows it in a critical box; an empty text becomes a lone full stop.
void zeigeFehlerbox(QWidget* fenster, const std::exception& fehler) {
  QString text = QString::fromUtf8(fehler.what());
  if (!text.endsWith(u'.')) {
    text += u'.';
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Prozenttrainer"), text, QMessageBox::Ok,
                  fenster);
  box.setObjectName(QStringLiteral("Fehlerbox"));
  zeigeGesprochen(box);
}

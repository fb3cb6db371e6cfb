// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/bestaetigung.h"

#include <QPushButton>

#include "plattform/ansage.h"

// Asks through a modal box whose text zeigeGesprochen also has spoken, then judges by which button
// was clicked.
bool bestaetigt(const Bestaetigung& frage, QWidget* eltern) {
  QMessageBox box(frage.symbol, frage.titel, frage.text, QMessageBox::NoButton, eltern);
  box.setObjectName(frage.objektName);
  QPushButton* ja = box.addButton(frage.jaText, frage.jaRolle);
  QPushButton* nein = box.addButton(QStringLiteral("&Nein"), frage.jaRolle == QMessageBox::YesRole
                                                                 ? QMessageBox::NoRole
                                                                 : QMessageBox::RejectRole);
  box.setDefaultButton(nein);
  // Closing the window also counts as a click on this button, giving false.
  box.setEscapeButton(nein);
  zeigeGesprochen(box);
  // With buttons added by text, exec() returns an opaque value, so the pointers are compared.
  return box.clickedButton() == ja;
}

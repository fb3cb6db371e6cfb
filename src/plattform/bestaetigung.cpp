// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/bestaetigung.h"

#include <QPushButton>

bool bestaetigt(const Bestaetigung& frage, QWidget* eltern) {
  QMessageBox box(frage.symbol, frage.titel, frage.text, QMessageBox::NoButton, eltern);
  box.setObjectName(frage.objektName);
  QPushButton* ja = box.addButton(frage.jaText, frage.jaRolle);
  QPushButton* nein = box.addButton(QStringLiteral("&Nein"), frage.jaRolle == QMessageBox::YesRole
                                                                 ? QMessageBox::NoRole
                                                                 : QMessageBox::RejectRole);
  box.setDefaultButton(nein);
  box.setEscapeButton(nein);
  box.exec();
  return box.clickedButton() == ja;
}

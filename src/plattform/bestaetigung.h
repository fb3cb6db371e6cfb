// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QMessageBox>
#include <QString>

// What a question before a step that cannot be undone needs: the step on a button of its own,
// and "Nein" as the default and for Esc, so that Enter pressed too quickly does nothing.
struct Bestaetigung {
  QMessageBox::Icon symbol = QMessageBox::Question;
  QString titel;
  QString text;
  QString jaText;  // names the step, "&Ja, Test beenden"
  QMessageBox::ButtonRole jaRolle = QMessageBox::YesRole;
  QString objektName;
};

// True only if the step's button was pressed.
bool bestaetigt(const Bestaetigung& frage, QWidget* eltern);

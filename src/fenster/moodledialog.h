// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "moodle/moodlebank.h"
#include "plattform/meldungszeile.h"

class Aufgabenartwahl;

// "Für Moodle exportieren": a question bank for Moodle's quiz, the same as
// `prozenttrainer --moodle` writes with the same number, types and count.
class MoodleDialog : public QDialog {
  Q_OBJECT

 public:
  MoodleDialog(const Aufgabenarten& arten, int nummer, QWidget* parent = nullptr);

  Bankauftrag auftrag() const;
  // Writes the bank; false with the reason shown.
  bool speichereNach(const QString& pfad);
  // The name the file dialog gave: ".xml" added if it has no ending, and a question before an
  // existing file is replaced. False if nothing was saved.
  bool speichereUnter(const QString& name);

  QSpinBox* ed_nummer = nullptr;
  QSpinBox* ed_varianten = nullptr;
  Aufgabenartwahl* typen = nullptr;
  QPushButton* bt_speichern = nullptr;
  QPushButton* bt_schliessen = nullptr;
  Meldungszeile* lb_meldung = nullptr;

 private:
  void speichernClick();
  void typenGeaendert();
};

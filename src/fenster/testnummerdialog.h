// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "plattform/meldungszeile.h"

// "Test mit Testnummer": the number a teacher gave the class, and the test length.
class TestnummerDialog : public QDialog {
  Q_OBJECT

 public:
  // Preset with the number and the length in minutes (5, 10 or 15) of the current test.
  TestnummerDialog(int nummer, int minuten, QWidget* parent = nullptr);

  // The number read when the dialog was accepted.
  int nummer() const { return nummer_; }
  int minuten() const;

  // Accepts only a number from 1 to 999 999; anything else is refused with a message, and
  // the dialog stays open.
  void accept() override;

  QLineEdit* ed_nummer = nullptr;
  Meldungszeile* lb_fehler = nullptr;
  QRadioButton* rb_5Minuten = nullptr;
  QRadioButton* rb_10Minuten = nullptr;
  QRadioButton* rb_15Minuten = nullptr;
  QPushButton* bt_ok = nullptr;
  QPushButton* bt_abbrechen = nullptr;

 private:
  int nummer_ = 0;
};

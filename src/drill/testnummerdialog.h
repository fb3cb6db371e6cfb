// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// "Test mit Testnummer": the number a teacher gave the class, and the test length.
class TestnummerDialog : public QDialog {
  Q_OBJECT

 public:
  // Preset with the number and the length in minutes (5, 10 or 15) of the current test.
  TestnummerDialog(int nummer, int minuten, QWidget* parent = nullptr);

  int nummer() const { return ed_nummer->value(); }
  int minuten() const;

  QSpinBox* ed_nummer = nullptr;
  QRadioButton* rb_5Minuten = nullptr;
  QRadioButton* rb_10Minuten = nullptr;
  QRadioButton* rb_15Minuten = nullptr;
  QPushButton* bt_ok = nullptr;
  QPushButton* bt_abbrechen = nullptr;
};

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "sheet/bild.h"
#include "sheet/blatt.h"

// The "Lösungsweg" window. It only shows the sheet as the last question's generator left it;
// showing it redraws nothing.
class TFm_loesung : public QDialog {
  Q_OBJECT

 public:
  explicit TFm_loesung(QWidget* parent = nullptr);

  Blatt& blatt() { return blatt_; }

  Bild* Image1 = nullptr;
  QPushButton* Button1 = nullptr;
  // The tutor's sentence about the mistake made, above the sheet; hidden while there is none.
  QLabel* lb_hinweis = nullptr;

  // Shows the sentence above the sheet, the sheet and its button moved down by its height and
  // the window grown by as much; an empty text puts everything back where it was.
  void setzeHinweis(const QString& hinweis);

 protected:
  // A screen reader hears the worked solution itself, step by step, not just the sheet's name.
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void Button1Click();

  Bild* erzeugeBild();
  Blatt blatt_;
};

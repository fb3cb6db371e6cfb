// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QCheckBox>
#include <QGroupBox>

#include "generation/aufgabenarten.h"

// The group "Aufgabentypen" of the teachers' dialogs: the five boxes of the drill's question-type
// dialog with its texts, preset with the drill's choice, but the dialog's own.
class Aufgabenartwahl : public QGroupBox {
  Q_OBJECT

 public:
  explicit Aufgabenartwahl(const Aufgabenarten& arten, QWidget* parent = nullptr);

  Aufgabenarten arten() const;
  // At least one of the three kinds of calculation is ticked; "erhöhte und erniedrigte Werte"
  // and "nur einfache" only change how they are asked.
  bool etwasGewaehlt() const;
  // What a dialog says while nothing is ticked.
  static QString nichtsGewaehltText();

  QCheckBox* cb_pw = nullptr;
  QCheckBox* cb_gw = nullptr;
  QCheckBox* cb_ps = nullptr;
  QCheckBox* cb_ht = nullptr;
  QCheckBox* cb_einfach = nullptr;

 signals:
  void geaendert();
};

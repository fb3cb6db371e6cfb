// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QWidget>

#include "fortschritt/verlauf.h"

// The share right per question area over the days, drawn by hand: Qt's own charts are not
// under a licence we can ship with. Each area has its own marker and dash, so that the plot
// reads in black and white and on a projector; a table beside it says the same in words.
class Verlaufsbild : public QWidget {
  Q_OBJECT

 public:
  explicit Verlaufsbild(QWidget* parent = nullptr);

  void zeige(QList<QList<Tageswert>> verlauf);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QList<Tageswert>> verlauf_;
};

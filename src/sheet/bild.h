// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QWidget>

#include "sheet/malflaeche.h"

// An image control with a drawing surface of its own size, shown unscaled from its top-left
// corner. What is drawn on the surface stays until something is drawn over it.
class Bild : public QWidget {
  Q_OBJECT

 public:
  Bild(QSize groesse, QWidget* parent);

  MalFlaeche& canvas() { return flaeche_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MalFlaeche flaeche_;
};

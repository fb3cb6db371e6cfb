// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "sheet/bild.h"

// The time bar: a picture that also carries the row the next clock tick draws, and tells
// assistive technology how much of the test has run.
class Zeitbalken : public Bild {
  Q_OBJECT

 public:
  static constexpr int breite = 30;
  static constexpr int hoehe = 180;

  explicit Zeitbalken(QWidget* parent);

  int Tag() const { return tag_; }
  void setTag(int tag);

  // Share of the test that has run, 0 to 100, rounded down.
  int gelaufenProzent() const;

 private:
  int tag_ = hoehe - 1;
};

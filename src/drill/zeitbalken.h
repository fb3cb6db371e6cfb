// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "sheet/bild.h"

// The time bar: a picture that also carries the row the next clock tick draws, and tells
// assistive technology how much time is left.
class Zeitbalken : public Bild {
  Q_OBJECT

 public:
  static constexpr int breite = 30;
  static constexpr int hoehe = 180;

  explicit Zeitbalken(QWidget* parent);

  int Tag() const { return tag_; }
  void setTag(int tag);

  // The length of the test, from which the bar tells the time left.
  void setDauer(int sekunden);

  // What a screen reader hears for the bar: "Zeit: noch 3 Minuten". It changes once a minute
  // at most, and only then is the change reported: a value that moved with every row would be
  // read out as a percentage every few seconds.
  QString zeitText() const;

 private:
  void meldeZeit();

  int tag_ = hoehe - 1;
  int dauer_ = 300;
  QString gemeldet_;
};

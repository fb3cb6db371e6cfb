// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <stdexcept>

#include "generation/zufallsquelle.h"
#include "protokoll/testprotokoll.h"

// A replay asked for a draw the record does not hold: the generator drew differently this time.
class WiedergabeFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands back recorded draws in order. A draw with another n than recorded, or one more than
// were recorded, raises WiedergabeFehler.
class Wiedergabezufall : public Zufallsquelle {
 public:
  explicit Wiedergabezufall(Zuege zuege) : zuege_(std::move(zuege)) {}

  int random(int n) override;
  qsizetype uebrig() const { return zuege_.size() - naechster_; }

 private:
  Zuege zuege_;
  qsizetype naechster_ = 0;
};

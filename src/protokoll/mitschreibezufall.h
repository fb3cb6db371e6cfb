// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/zufallsquelle.h"
#include "protokoll/testprotokoll.h"

// Passes every draw on to another source and keeps it, so that the question can be drawn again.
class Mitschreibezufall : public Zufallsquelle {
 public:
  explicit Mitschreibezufall(Zufallsquelle& quelle) : quelle_(quelle) {}

  int random(int n) override;
  const Zuege& zuege() const { return zuege_; }

 private:
  Zufallsquelle& quelle_;
  Zuege zuege_;
};

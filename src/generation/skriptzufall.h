// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <stdexcept>
#include <utility>

#include "generation/zufallsquelle.h"

// A script of draws ran out, or held a value outside 0..n-1.
class SkriptFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands out the scripted values in order and records every draw as (n, value).
class SkriptZufall : public Zufallsquelle {
 public:
  SkriptZufall() = default;
  explicit SkriptZufall(QList<int> werte) : werte_(std::move(werte)) {}

  void dazu(QList<int> werte) { werte_.append(werte); }
  int random(int n) override;

  const QList<std::pair<int, int>>& zuege() const { return zuege_; }
  qsizetype uebrig() const { return werte_.size() - naechster_; }

 private:
  QList<int> werte_;
  qsizetype naechster_ = 0;
  QList<std::pair<int, int>> zuege_;
};

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <utility>

#include "generation/zufallsquelle.h"

// Walks through every combination of a generator's draws like an odometer, the last draw
// turning fastest, and keeps the draws of the combination now given as (n, value).
class AlleZiehungen : public Zufallsquelle {
 public:
  int random(int n) override {
    if (stelle_ == werte_.size()) {
      werte_.append(0);
    }
    ns_.append(n);
    return werte_[stelle_++];
  }

  bool naechste() {
    for (qsizetype i = werte_.size() - 1; i >= 0; --i) {
      if (werte_[i] + 1 < ns_[i]) {
        ++werte_[i];
        werte_.resize(i + 1);
        ns_.clear();
        stelle_ = 0;
        return true;
      }
    }
    return false;
  }

  const QList<int>& werte() const { return werte_; }
  const QList<int>& ns() const { return ns_; }

  QList<std::pair<int, int>> zuege() const {
    QList<std::pair<int, int>> zuege;
    for (qsizetype i = 0; i < ns_.size(); ++i) {
      zuege.append({ns_[i], werte_[i]});
    }
    return zuege;
  }

 private:
  QList<int> werte_;
  QList<int> ns_;
  qsizetype stelle_ = 0;
};

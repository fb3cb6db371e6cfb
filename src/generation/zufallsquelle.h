// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Every random draw of the program goes through here, so that tests can script the draws.
class Zufallsquelle {
 public:
  virtual ~Zufallsquelle() = default;
  // A uniform whole number from 0 to n - 1 (n >= 1).
  virtual int random(int n) = 0;
};

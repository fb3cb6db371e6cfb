// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/zufallsquelle.h"
#include "protokoll/wiedergabezufall.h"

// Gives the drill a recorded question once more. The drill's type draw is answered within
// the list of types enabled now, which may differ from the list then; the kind itself comes
// from the record. The generator's draws follow as recorded.
class Nachholzufall : public Zufallsquelle {
 public:
  explicit Nachholzufall(const Eintrag& eintrag)
      : typZug_(eintrag.zuege.value(0).second), rest_(eintrag.zuege.mid(1)) {}

  int random(int n) override;

 private:
  int typZug_;
  bool typGezogen_ = false;
  Wiedergabezufall rest_;
};

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/aufgabenarten.h"

// How the worksheets are set on paper.
struct Satzweise {
  bool kompakt = false;     // less room to work, short questions side by side
  bool beidseitig = false;  // every sheet and key an even number of pages, for duplex printing

  bool operator==(const Satzweise&) const = default;
};

// What a teacher asks for: `klasse` worksheets with the test numbers nummer, nummer + 1, ...,
// each with the first `aufgaben` questions of the drill test with that number and these kinds,
// and how they are to be set on paper.
struct Auftrag {
  static constexpr int hoechstensAufgaben = 40;
  static constexpr int hoechstensKlasse = 60;

  int nummer = 1;
  int aufgaben = 20;
  Aufgabenarten arten;
  int klasse = 1;
  Satzweise satzweise;
  bool nurErgebnisse = false;  // the answer-key file holds the results table alone
};

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/fragetypen.h"
#include "protokoll/mitschrift.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"

// A test of `fragen` questions of all seven types as the drill records it: about one in four
// answered wrong, one in ten skipped, the last one open when the time runs out. `jetzt` is the
// record's clock, moved a few seconds per question.
inline void spieleTest(Mitschrift& mitschrift, Zufallsquelle& zufall, int fragen, qint64& jetzt) {
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  mitschrift.neuerTest(900);
  for (int nummer = 1; nummer <= fragen; ++nummer) {
    flaeche.leeren();
    Zufallsquelle& quelle = mitschrift.frageBeginnt(zufall);
    const int typ = mitschrift.typ(1 + quelle.random(letzterTyp));
    const Frage frage = generatorFuer(typ)(quelle, blatt);
    mitschrift.gezeigt(nummer, frage.frageText, frage.sollWert);
    jetzt += 4000 + nummer % 7 * 1000;
    const int wuerfel = zufall.random(20);
    if (nummer < fragen && wuerfel >= 2) {
      const bool richtig = wuerfel >= 7;
      mitschrift.beurteilt(
          richtig ? QString::number(double(frage.sollWert)) : QStringLiteral("12,5"), richtig);
    }
  }
  mitschrift.zeitAbgelaufen();
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/mitschrift.h"

#include <QElapsedTimer>

// Follows each question through frageBeginnt(), typ() and gezeigt(), until beurteilt(),
// zeitAbgelaufen() or the next gezeigt() ends it. The draws gather between frageBeginnt() and
// gezeigt(), which copies them into the new entry. The default clock starts at its first reading,
// which is enough because only differences are used.
Mitschrift::Mitschrift() {
  uhr_ = [] {
    static QElapsedTimer seitStart = [] {
      QElapsedTimer uhr;
      uhr.start();
      return uhr;
    }();
    return seitStart.elapsed();
  };
}

void Mitschrift::neuerTest(int testSekunden) {
  protokoll_ = Testprotokoll{};
  protokoll_.testSekunden = testSekunden;
  nachzuholen_.clear();
}

// Must follow neuerTest(), which would empty the list and reset the kind of test.
void Mitschrift::nachholen(const QList<Eintrag>& fragen, Testart art) {
  nachzuholen_ = fragen;
  protokoll_.art = art;
}

Zufallsquelle& Mitschrift::frageBeginnt(Zufallsquelle& quelle) {
  mitschreiben_.reset();  // it may pass draws on to the question asked again before
  nachhol_.reset();
  typ_ = 0;
  if (!nachzuholen_.isEmpty()) {
    const Eintrag eintrag = nachzuholen_.takeFirst();
    nachhol_.emplace(eintrag);
    typ_ = eintrag.typ;
  }
  // The recorder wraps the replay as well, so a question asked again gets its own record of draws.
  mitschreiben_.emplace(nachhol_ ? static_cast<Zufallsquelle&>(*nachhol_) : quelle);
  return *mitschreiben_;
}

int Mitschrift::typ(int gezogen) {
  // 0 means that no recorded type is set; otherwise the recorded type wins over `gezogen`.
  if (typ_ == 0) {
    typ_ = gezogen;
  }
  return typ_;
}

void Mitschrift::gezeigt(int nummer, const QString& frage, Real6 sollWert) {
  // Comes before the append and the new gezeigtUm_: offene() looks only at the last entry, and
  // beende() measures from the old time.
  if (Eintrag* vorige = offene()) {
    beende(*vorige, Bewertung::uebersprungen);
  }
  Eintrag eintrag;
  eintrag.nummer = nummer;
  eintrag.typ = typ_;
  eintrag.frage = frage;
  eintrag.zuege = mitschreiben_ ? mitschreiben_->zuege() : Zuege{};
  eintrag.sollWert = sollWert;
  protokoll_.eintraege.append(eintrag);
  gezeigtUm_ = uhr_();
  mitschreiben_.reset();
  nachhol_.reset();
  if (testbeginn_ && protokoll_.eintraege.size() == 1) {
    testbeginn_(protokoll_);
  }
}

void Mitschrift::beurteilt(const QString& antwort, bool richtig) {
  if (Eintrag* eintrag = offene()) {
    eintrag->antwort = antwort;
    beende(*eintrag, richtig ? Bewertung::richtig : Bewertung::falsch);
  }
}

void Mitschrift::zeitAbgelaufen() {
  // Fetched before the flag is set, since offene() returns null once the time has run out.
  Eintrag* eintrag = offene();
  if (eintrag != nullptr) {
    eintrag->millisekunden = uhr_() - gezeigtUm_;  // stays open: not counted
  }
  protokoll_.zeitAbgelaufen = true;
  if (eintrag != nullptr && beobachter_) {
    beobachter_(protokoll_, *eintrag);  // its verdict: open for good
  }
}

Eintrag* Mitschrift::offene() {
  if (protokoll_.eintraege.isEmpty() || protokoll_.zeitAbgelaufen) {
    return nullptr;
  }
  Eintrag& letzter = protokoll_.eintraege.last();
  return letzter.bewertung == Bewertung::offen ? &letzter : nullptr;
}

void Mitschrift::schritteGeuebt(int nummer, const QString& bilanz) {
  for (qsizetype i = protokoll_.eintraege.size() - 1; i >= 0; --i) {
    Eintrag& eintrag = protokoll_.eintraege[i];
    // An entry still open is passed over; if none matches, nothing changes and the observer is not
    // called.
    if (eintrag.nummer == nummer && eintrag.gezaehlt()) {
      eintrag.schritte = bilanz;
      if (beobachter_) {
        beobachter_(protokoll_, eintrag);
      }
      return;
    }
  }
}

void Mitschrift::beende(Eintrag& eintrag, Bewertung bewertung) {
  eintrag.bewertung = bewertung;
  eintrag.millisekunden = uhr_() - gezeigtUm_;
  if (bewertung == Bewertung::falsch && fehlerbild_) {
    eintrag.fehlerart = fehlerbild_(eintrag);
  }
  if (beobachter_) {
    beobachter_(protokoll_, eintrag);
  }
}

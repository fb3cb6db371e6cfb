// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
// A hint is written from many short pieces while the pupil waits for the verdict; the builder
// joins them in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "tutor/fehlerbild.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "generation/urteil.h"
#include "tutor/betragtext.h"

namespace {

// Finds out which typical miscalculation a wrong answer came from and explains it to the pupil.
// kandidaten computes from a question's quantities what each mistake of its kind would give, in a
// fixed order. erkenneFehler takes the first candidate that the typed value hits, while
// fehlertabelle lists them all; both leave out values that count as right. Sentences are written
// after that choice, by satz, from the same quantities. A new mistake therefore needs its value in
// kandidaten, its code in code() and its wording in satz, and the three must describe the same
// calculation.
enum class Art {
  ohneHundert,
  stelleGroesser,
  stelleKleiner,
  formelGrundwert,
  rest,
  nurAenderung,
  richtung,
  prozentAlsZahl,
  formelProzentwert,
  mal,
  vomNeuenPreis,
  kehrwert,
  kehrwertNeu,
  falscheBasis,
  neuerAnteil,
  euroStattProzent,
};

// Two pairs share a code: the comma slipped either way is "stelle", and both inverted divisions
// are "kehrwert". They stay separate in Art because their values and sentences differ.
QString code(Art art) {
  switch (art) {
    case Art::ohneHundert:
      return QStringLiteral("ohne-hundert");
    case Art::stelleGroesser:
    case Art::stelleKleiner:
      return QStringLiteral("stelle");
    case Art::formelGrundwert:
      return QStringLiteral("formel-grundwert");
    case Art::rest:
      return QStringLiteral("rest");
    case Art::nurAenderung:
      return QStringLiteral("nur-aenderung");
    case Art::richtung:
      return QStringLiteral("richtung");
    case Art::prozentAlsZahl:
      return QStringLiteral("prozent-als-zahl");
    case Art::formelProzentwert:
      return QStringLiteral("formel-prozentwert");
    case Art::mal:
      return QStringLiteral("mal");
    case Art::vomNeuenPreis:
      return QStringLiteral("vom-neuen-preis");
    case Art::kehrwert:
    case Art::kehrwertNeu:
      return QStringLiteral("kehrwert");
    case Art::falscheBasis:
      return QStringLiteral("falsche-basis");
    case Art::neuerAnteil:
      return QStringLiteral("neuer-anteil");
    case Art::euroStattProzent:
      return QStringLiteral("euro-statt-prozent");
  }
  return {};
}

struct Kandidat {
  Art art = Art::ohneHundert;
  Real6 wert;
};

// At most seven mistakes per kind; held without allocation, since every wrong answer is matched
// against them.
struct Kandidaten {
  // Kind 7 can fill all eight places: ohneHundert, the two comma slips and five of its own. With
  // one more mistake there, at() in dazu would throw, so the size must grow with the list.
  std::array<Kandidat, 8> liste{};
  std::size_t anzahl = 0;

  void dazu(Art art, long double wert) {
    // A value no Real6 can hold (quantities set by hand with a zero) is no mistake anyone typed.
    if (!std::isfinite(wert) || std::fabs(wert) > static_cast<long double>(Real6::groesster())) {
      return;
    }
    // The value is rounded to Real6 here, after the range check above. The place in the list is
    // also the rank when several mistakes give the same value.
    liste.at(anzahl++) = {art, wert};
  }
};

// The table's order: first the mistakes of every kind, then those of the kind itself.
Kandidaten kandidaten(const Groessen& g) {
  // The formulas below work in long double, so a candidate is rounded once, in dazu, and not at
  // every operation.
  const long double G = g.grundwert;
  const long double p = g.prozentsatz;
  const long double W = g.prozentwert;
  const long double N = g.neuerPreis;
  const long double soll = g.sollWert;
  const long double vorzeichen = g.senkung ? -1 : 1;
  const long double neuerSatz = 100 + vorzeichen * p;  // 120 for a raise by 20 %
  // The rate for the wrong direction: 80 for a raise by 20 %, 120 for a cut by 20 %.
  const long double andererSatz = 100 - vorzeichen * p;

  Kandidaten k;
  // What comes out when the factor 100 is left out depends on the kind. Kind 1 with 25 % of 200
  // gives 5000 instead of 50; kind 4 with 30 € as 20 % gives 1.5 instead of 150.
  switch (g.typ) {
    case 1:
    case 3:
      k.dazu(Art::ohneHundert, G * p);
      break;
    case 2:
      k.dazu(Art::ohneHundert, G * neuerSatz);
      break;
    case 4:
      k.dazu(Art::ohneHundert, W / p);
      break;
    case 5:
      k.dazu(Art::ohneHundert, N / neuerSatz);
      break;
    case 6:
    case 7:
      k.dazu(Art::ohneHundert, W / G);
      break;
    default:
      // An unknown kind gets an empty list, so neither the comma slips nor anything else is
      // offered for it.
      return k;
  }
  k.dazu(Art::stelleGroesser, soll * 10);
  k.dazu(Art::stelleKleiner, soll / 10);
  switch (g.typ) {
    case 1:
    case 3:
      // For 25 % of 200, where 50 is right, these give 800 and 150.
      k.dazu(Art::formelGrundwert, G * 100 / p);
      k.dazu(Art::rest, G * (100 - p) / 100);
      break;
    case 2:
      // For 200 € raised by 25 %, where 250 is right, these give 50, 150 and 225.
      k.dazu(Art::nurAenderung, G * p / 100);
      k.dazu(Art::richtung, G * andererSatz / 100);
      k.dazu(Art::prozentAlsZahl, G + vorzeichen * p);
      break;
    case 4:
      // For 30 € as 20 %, where 150 is right, these give 6 and 600.
      k.dazu(Art::formelProzentwert, W * p / 100);
      k.dazu(Art::mal, W * p);
      break;
    case 5:
      // For a new price of 250 € after a raise by 25 %, where 200 is right, these give 225, 187.5
      // and 62.5. The signs are the reverse of kind 2, since the way leads back to the old price.
      k.dazu(Art::prozentAlsZahl, N - vorzeichen * p);
      k.dazu(Art::vomNeuenPreis, N * andererSatz / 100);
      k.dazu(Art::nurAenderung, N * p / 100);
      break;
    case 6:
      k.dazu(Art::kehrwert, G / W * 100);
      k.dazu(Art::falscheBasis, W / N * 100);
      k.dazu(Art::euroStattProzent, W);
      break;
    case 7:
      // For 200 € raised to 250 €, where 25 is right, the five values are 400, 80, 20, 125 and 50.
      k.dazu(Art::kehrwert, G / W * 100);
      k.dazu(Art::kehrwertNeu, G / N * 100);
      k.dazu(Art::falscheBasis, W / N * 100);
      k.dazu(Art::neuerAnteil, N / G * 100);
      k.dazu(Art::euroStattProzent, W);
      break;
    default:
      break;
  }
  return k;
}

// A mistake that gives the right answer (10 % "added" to 100 €) is none.
bool istRichtig(const Groessen& g, Real6 wert) {
  // Compared both ways round, so a candidate is dropped as soon as either value passes as an
  // answer to the other. With 30 € as 10 %, "mal" gives 30 * 10 = 300, which is the right base.
  return stimmt(wert, g.sollWert) || stimmt(g.sollWert, wert);
}

QString prozent(long double satz) {
  return satzText(satz) + QStringLiteral(" %");
}

QString euro(Real6 betrag) {
  return betragText(betrag) + QStringLiteral(" €");
}

// What the question asks, in the words of the question.
QString gesucht(const Groessen& g) {
  // The new price in percent of the old one, as in kandidaten: 125 after a raise by 25 %, 75 after
  // a cut.
  const long double neuerSatz =
      100 + (g.senkung ? -1 : 1) * static_cast<long double>(g.prozentsatz);
  switch (g.typ) {
    case 1:
    case 3:
      return QStringLiteral("Gesucht sind ") + prozent(g.prozentsatz) + QStringLiteral(" von ") +
             betragText(g.grundwert) + QLatin1Char('.');
    case 2:
      return QStringLiteral("Gesucht ist der neue Preis: ") + prozent(neuerSatz) +
             QStringLiteral(" von ") + euro(g.grundwert) + QLatin1Char('.');
    case 4:
      return QStringLiteral("Gesucht ist aber der Grundwert: ") + euro(g.prozentwert) +
             QStringLiteral(" sind ") + prozent(g.prozentsatz) + QStringLiteral(" davon.");
    case 5:
      return QStringLiteral("Gesucht ist der alte Preis: ") + euro(g.neuerPreis) +
             QStringLiteral(" sind ") + prozent(neuerSatz) + QStringLiteral(" davon.");
    // Kinds 6 and 7 share this wording, as both ask for the change in percent of the old price.
    default:
      return QStringLiteral("Gesucht ist, wie viel Prozent die Änderung von ") +
             euro(g.prozentwert) + QStringLiteral(" vom alten Preis ") + euro(g.grundwert) +
             QStringLiteral(" ausmacht.");
  }
}

// The amount a Prozentwert question starts from: without a unit, as the question shows it.
QString menge(const Groessen& g) {
  return g.typ == 1 || g.typ == 3 ? betragText(g.grundwert) : euro(g.grundwert);
}

// Says first what the pupil computed, then what is asked. Most cases end with fragt, which brings
// its own leading space; the others work the question into their own wording and must not append
// it too.
QString satz(Art art, const Groessen& g) {
  const QString p = satzText(g.prozentsatz);
  const long double vorzeichen = g.senkung ? -1 : 1;
  const long double neuerSatz = 100 + vorzeichen * static_cast<long double>(g.prozentsatz);
  const QString fragt = QLatin1Char(' ') + gesucht(g);
  switch (art) {
    case Art::ohneHundert:
      // These cases have to follow the first switch in kandidaten, or the sentence would name a
      // calculation that does not give the typed value.
      switch (g.typ) {
        case 1:
        case 3:
          return "Du hast " + menge(g) + " mal " + p +
                 " gerechnet und vergessen, durch 100 zu teilen." + fragt;
        case 2:
          return "Du hast " + betragText(g.grundwert) + " mal " + satzText(neuerSatz) +
                 " gerechnet und vergessen, durch 100 zu teilen." + fragt;
        case 4:
          return "Du hast " + euro(g.prozentwert) + " durch " + p + " geteilt: Das ist erst 1 %." +
                 fragt;
        case 5:
          return "Du hast " + euro(g.neuerPreis) + " durch " + satzText(neuerSatz) +
                 " geteilt: Das ist erst 1 %." + fragt;
        default:
          return "Du hast " + euro(g.prozentwert) + " durch " + euro(g.grundwert) +
                 " geteilt, aber nicht mal 100 genommen." + fragt;
      }
    case Art::stelleGroesser:
      return "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: "
             "Dein Ergebnis ist zehnmal zu groß." +
             fragt;
    case Art::stelleKleiner:
      return "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: "
             "Dein Ergebnis ist zehnmal zu klein." +
             fragt;
    case Art::formelGrundwert:
      return "Du hast ausgerechnet, von welcher Zahl " + menge(g) + " genau " + p +
             " % sind. Gesucht sind aber " + p + " % von " + menge(g) + '.';
    case Art::rest:
      return "Du hast " + prozent(100 - static_cast<long double>(g.prozentsatz)) + " von " +
             menge(g) + " berechnet, also den Rest. Gesucht sind aber " + p + " % von " + menge(g) +
             '.';
    case Art::nurAenderung:
      // Kinds 2 and 5 both have this mistake, but kind 2 takes the percentage of the old price and
      // kind 5 of the new one.
      if (g.typ == 2) {
        return "Du hast nur ausgerechnet, um wie viel sich der Preis ändert: " + p + " % von " +
               euro(g.grundwert) + '.' + fragt;
      }
      return "Du hast " + p + " % von " + euro(g.neuerPreis) + " berechnet." + fragt;
    case Art::richtung:
      // The first half names the opposite of what happened to the price, the second half what
      // really happened.
      return "Du hast den Preis um " + p + (g.senkung ? " % erhöht" : " % gesenkt") +
             ". Er wurde aber " + (g.senkung ? "gesenkt: " : "erhöht: ") + "Gesucht sind " +
             prozent(neuerSatz) + " von " + euro(g.grundwert) + '.';
    case Art::prozentAlsZahl: {
      // Kind 2 goes forward from the old price, kind 5 back from the new one.
      const bool dazu = (g.typ == 2) != g.senkung;
      const QString preis = g.typ == 2 ? QStringLiteral("Preis") : QStringLiteral("neuen Preis");
      // For a raise, kind 2 says added and kind 5 subtracted; for a cut it is the other way round.
      // That matches the signs of prozentAlsZahl in kandidaten.
      return "Du hast " + p + (dazu ? " € zum " : " € vom ") + preis +
             (dazu ? " dazugezählt" : " abgezogen") + ". Aber " + p + " % sind nicht " + p + " €." +
             fragt;
    }
    case Art::formelProzentwert:
      return "Du hast " + p + " % von " + euro(g.prozentwert) + " berechnet." + fragt;
    case Art::mal:
      return "Du hast " + betragText(g.prozentwert) + " mal " + p + " gerechnet." + fragt;
    case Art::vomNeuenPreis:
      // Undoing a raise means subtracting, undoing a cut adding: 250 € less 25 % of 250 € is the
      // 187.5 that kandidaten gets as 250 * 75 / 100.
      return "Du hast " + p + " % von " + euro(g.neuerPreis) +
             (g.senkung ? " dazugezählt" : " abgezogen") +
             ". Die Prozente gehören aber zum alten Preis." + fragt;
    case Art::kehrwert:
      return "Du hast " + euro(g.grundwert) + " durch " + euro(g.prozentwert) +
             " geteilt, also verkehrt herum." + fragt;
    case Art::kehrwertNeu:
      return "Du hast den alten Preis " + euro(g.grundwert) + " durch den neuen Preis " +
             euro(g.neuerPreis) + " geteilt." + fragt;
    case Art::falscheBasis:
      return "Du hast die Änderung von " + euro(g.prozentwert) + " durch den neuen Preis " +
             euro(g.neuerPreis) +
             " geteilt. Gesucht ist aber, wie viel Prozent sie vom alten Preis " +
             euro(g.grundwert) + " ausmacht.";
    case Art::neuerAnteil:
      return "Du hast ausgerechnet, wie viel Prozent der neue Preis " + euro(g.neuerPreis) +
             " vom alten Preis " + euro(g.grundwert) + " ist: " + prozent(neuerSatz) +
             ". Gesucht ist aber nur die Änderung, der Unterschied zu 100 %.";
    case Art::euroStattProzent:
      return "Du hast die Änderung in Euro angegeben. Gesucht ist sie aber in Prozent vom alten "
             "Preis " +
             euro(g.grundwert) + '.';
  }
  return {};
}

Fehler fehler(const Kandidat& k, const Groessen& g) {
  return {code(k.art), k.wert, satz(k.art, g)};
}

}  // namespace

// Writes the sentence for every remaining candidate, so it costs more than erkenneFehler, which
// writes one at most.
QList<Fehler> fehlertabelle(const Groessen& groessen) {
  const Kandidaten k = kandidaten(groessen);
  QList<Fehler> tabelle;
  for (std::size_t i = 0; i < k.anzahl; ++i) {
    if (!istRichtig(groessen, k.liste.at(i).wert)) {
      tabelle.append(fehler(k.liste.at(i), groessen));
    }
  }
  return tabelle;
}

std::optional<Fehler> erkenneFehler(const Groessen& groessen, Real6 getippt) {
  if (stimmt(getippt, groessen.sollWert)) {
    return std::nullopt;
  }
  const Kandidaten k = kandidaten(groessen);
  for (std::size_t i = 0; i < k.anzahl; ++i) {
    const Kandidat& kandidat = k.liste.at(i);
    // The first hit wins, so the order in kandidaten settles ties. With 30 € as 10 %, a typed 3
    // fits both 30 / 10 and 30 * 10 / 100, and is reported as the forgotten 100.
    if (stimmt(getippt, kandidat.wert) && !istRichtig(groessen, kandidat.wert)) {
      return fehler(kandidat, groessen);
    }
  }
  return std::nullopt;
}

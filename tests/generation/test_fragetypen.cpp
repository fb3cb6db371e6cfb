// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <cmath>

#include "blatttexte.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "sheet/protokollflaeche.h"
#include "sheet/realtext.h"

namespace {

// One writing operation of the sheet, as a worked solution lists it. Replayed on a sheet of its
// own it gives the surface calls the generator must make, so a wrong operation (a line step
// instead of a paragraph step, a swapped rule-of-three value) shows as well as a wrong text.
struct Schritt {
  // Each kind stands for one call on Blatt, chosen in nachgespielt; a new kind needs a case there
  // as well.
  enum class Art { leeren, schreibe, zeile, absatz, hinweis, bruch, dreisatz };
  Art art = Art::leeren;
  QString text;  // the text, or for dreisatz the right unit
  // The values of the rule of three in the order Blatt::dreisatz takes them: a % correspond to b,
  // and c % are sought, so the result is b · c : a. With 5, 200 and 100 that is 4000. Other kinds
  // leave them at zero and unread.
  long double a = 0;
  long double b = 0;
  long double c = 0;
};

// This and the small functions after it build one step each, so that the tables below read like a
// written solution.
Schritt leeren() {
  return {Schritt::Art::leeren, {}};
}
Schritt schreibe(const QString& text) {
  return {Schritt::Art::schreibe, text};
}
Schritt zeile(const QString& text) {
  return {Schritt::Art::zeile, text};
}
Schritt absatz(const QString& text) {
  return {Schritt::Art::absatz, text};
}
// The step carries no text because rechnerHinweis() takes none.
Schritt hinweis() {
  return {Schritt::Art::hinweis, {}};
}
Schritt bruch(const QString& text) {
  return {Schritt::Art::bruch, text};
}
// Only the right unit is stored; the left one is "%" in every replay.
Schritt dreisatz(const QString& rechteEinheit, long double a, long double b, long double c) {
  return {Schritt::Art::dreisatz, rechteEinheit, a, b, c};
}

// Turns an expected solution into expected surface calls. It starts with a new surface and a new
// sheet, just as erzeuge does, so positions agree only if the same operations come in the same
// order.
QList<Aufruf> nachgespielt(const QList<Schritt>& schritte) {
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  for (const Schritt& s : schritte) {
    switch (s.art) {
      case Schritt::Art::leeren:
        blatt.blattLeeren();
        break;
      case Schritt::Art::schreibe:
        blatt.schreibe(s.text);
        break;
      case Schritt::Art::zeile:
        blatt.schreibeZeile(s.text);
        break;
      case Schritt::Art::absatz:
        blatt.schreibeAbsatz(s.text);
        break;
      case Schritt::Art::hinweis:
        blatt.rechnerHinweis();
        break;
      case Schritt::Art::bruch:
        blatt.schreibeBruch(s.text);
        break;
      case Schritt::Art::dreisatz:
        // The one step that uses the three numbers; s.text is the right unit here and not a line
        // to write.
        blatt.dreisatz("%", s.text, s.a, s.b, s.c);
        break;
    }
  }
  return flaeche.aufrufe();
}

// The middle that both Prozentsatz solutions share.
QList<Schritt> anteilsweg(const QString& bruchText, const QString& prozent) {
  // Begins after the opening sentences, which differ between types 6 and 7, and stops before the
  // calculator line, which differs too. The fraction is drawn twice, and the empty paragraph ends
  // the line that the first one stands in.
  return {schreibe("Der relative Anteil an der Bezugsgröße ist daher "),
          bruch(bruchText),
          absatz(""),
          schreibe("Das entspricht einem Prozentsatz von "),
          bruch(bruchText),
          schreibe(" · 100% = "),
          absatz(prozent + " %."),
          hinweis(),
          zeile("Und daher: relativer Anteil = aktuelle Größe : Bezugsgröße")};
}

// Only the beginning of the sentence; each row adds its own amount and the full stop.
const QString bezugsgroesse = "Die Bezugsgröße, also der Grundwert, ist ";
// Shared by types 4 and 5, which both look for the base value.
const QString grundwertRegel = "Und daher: Bezugsgröße = aktuelle Größe : relativer Anteil";

// All that one generator run leaves behind. The caller creates it and erzeuge fills it in place,
// as the sheet writes straight into flaeche.
struct Ergebnis {
  Frage frage;
  QList<std::pair<int, int>> zuege;
  // Scripted values that were never drawn. Zero together with the right zuege means the generator
  // used up its script exactly.
  qsizetype uebrig = 0;
  Protokollflaeche flaeche;
};

// Expects a type from 1 to 7, because generatorFuer returns a null pointer for others and the
// result is called at once. The draws and the remainder are read after the call, when the script
// has been consumed.
void erzeuge(int typ, const QList<int>& werte, Ergebnis& ergebnis) {
  SkriptZufall zufall(werte);
  Blatt blatt(ergebnis.flaeche);
  ergebnis.frage = generatorFuer(typ)(zufall, blatt);
  ergebnis.zuege = zufall.zuege();
  ergebnis.uebrig = zufall.uebrig();
}

}  // namespace

// Lets QList<Schritt> be a column of the test table. The macro specialises a Qt template and so
// has to stand at global scope, behind the type and outside the unnamed namespace.
Q_DECLARE_METATYPE(Schritt)

class TestFragetypen : public QObject {
  Q_OBJECT

 private slots:
  void generatorFuer_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<quintptr>("generator");
    // Turns a function pointer into a number that a table column can hold and QCOMPARE can print.
    // The parameter type makes the compiler reject a function with another signature.
    const auto g = [](Generator f) { return reinterpret_cast<quintptr>(f); };
    QTest::newRow("1") << 1 << g(PWfrage);
    QTest::newRow("2") << 2 << g(PWfrageHT);
    QTest::newRow("3") << 3 << g(PWfrageS);
    QTest::newRow("4") << 4 << g(GWfrage);
    QTest::newRow("5") << 5 << g(GWFrageHT);
    QTest::newRow("6") << 6 << g(PSfrage);
    QTest::newRow("7") << 7 << g(PSfrageHT);
    // Both neighbours of the valid range and a negative type must give the null pointer.
    QTest::newRow("0") << 0 << quintptr{0};
    QTest::newRow("8") << 8 << quintptr{0};
    QTest::newRow("-1") << -1 << quintptr{0};
  }
  void generatorFuer() {
    QFETCH(int, typ);
    QFETCH(quintptr, generator);
    // The leading :: is needed because the test method has the same name and would hide the free
    // function.
    QCOMPARE(reinterpret_cast<quintptr>(::generatorFuer(typ)), generator);
  }

  // The worked examples, down to every call on the sheet.
  void beispiel_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("werte");
    // The upper limits passed to random(), one for each entry of werte; beispiel() pairs them up
    // by index.
    QTest::addColumn<QList<int>>("n");
    QTest::addColumn<QString>("frageText");
    QTest::addColumn<long double>("sollWert");
    QTest::addColumn<QList<Schritt>>("weg");

    // The draws 2 and 4 give 3 · 1000 = 3000, since the second draw d stands for the factor
    // 10^(d-1). Draw 6 gives 7, and the final 1 multiplies it by ten to 70 %. The answer is 3000 ·
    // 70 : 100 = 2100.
    QTest::newRow("PWfrage") << 1 << QList<int>{2, 4, 6, 1} << QList<int>{9, 9, 9, 2}
                             << "Wie viel sind 70 % von 3 000 ?" << 2100.0L
                             << QList<Schritt>{leeren(), dreisatz("", 100, 3000, 70), hinweis(),
                                               absatz("3000 · 0,7 = 2100")};
    // The first draw picks the rate from fifteen fixed ones, number 12 being 0,4 %. The draws 1
    // and 3 give 2 · 100 = 200, so the answer is 200 · 0.4 : 100 = 0.8.
    QTest::newRow("PWfrageS") << 3 << QList<int>{12, 1, 3} << QList<int>{15, 9, 9}
                              << "Wie viel sind 0,4 % von 200 ?" << 0.8L
                              << QList<Schritt>{leeren(), dreisatz("", 100, 200, 0.4L), hinweis(),
                                                absatz("200 · 0,004 = 0,8")};
    // Here the second draw d means 10^(d+1), so 4 and 1 give 5 · 100 = 500. The next two give 2 ·
    // 10 = 20 %, and a final 1 lowers the price. The rule of three yields the change, 100, and the
    // paragraph after it the new price, 400.
    QTest::newRow("PWfrageHT")
        << 2 << QList<int>{4, 1, 1, 1, 1} << QList<int>{9, 4, 9, 2, 2}
        << "Ein Preis von 500€ wurde um 20 % gesenkt. Wie viel € beträgt er jetzt?" << 400.0L
        << QList<Schritt>{leeren(), dreisatz("€", 100, 500, 20),
                          absatz("Der gesenkte Wert ist dann  500€  - 100€  = 400€"), hinweis(),
                          absatz("500 · 0,8 = 400")};
    // The draws fix the answer first: 3 and 2 give 4 · 1000 = 4000, and 4 and 0 give 5 %. The
    // amount in the question, 200, follows from them, and the solution leads back from it to 4000.
    QTest::newRow("GWfrage") << 4 << QList<int>{3, 2, 4, 0} << QList<int>{9, 4, 9, 2}
                             << "Brannik hat 200 € für Hobbies ausgegeben. Das sind 5 % seines "
                                "Geldes. Wie viel € besaß er also?"
                             << 4000.0L
                             << QList<Schritt>{leeren(), dreisatz("€", 5, 200, 100), hinweis(),
                                               zeile(grundwertRegel), absatz("200 : 0,05 = 4000")};
    // Drawn are the old price 600, the rate 30 % and, with a final 0, a rise. The question states
    // 600 · 1.3 = 780, which corresponds to 130 %, so the rule of three gives 780 · 100 : 130 =
    // 600. The blank after the question mark belongs to the expected text.
    QTest::newRow("GWFrageHT")
        << 5 << QList<int>{5, 1, 2, 1, 0} << QList<int>{9, 4, 9, 2, 2}
        << "Nach einer Preiserhöhung von 30 % kostet eine Ware 780 €. Wie viel € betrug der "
           "Preis früher? "
        << 600.0L
        << QList<Schritt>{leeren(),
                          absatz("Der Prozentsatz zum erhöhten Preis ist 100%  + 30% = 130%."),
                          dreisatz("€", 130, 780, 100),
                          hinweis(),
                          zeile(grundwertRegel),
                          absatz("780 : 1,3 = 600")};
    QTest::newRow("PSfrage") << 6 << QList<int>{1, 2, 2, 0, 1} << QList<int>{9, 4, 9, 2, 2}
                             << "Eine Ware, die vorher 2 000 € kostete, wurde um 60 € im Preis "
                                "gesenkt. Um wie viel Prozent wurde die Ware billiger?"
                             << 3.0L
                             << QList<Schritt>{leeren(), absatz(bezugsgroesse + "2 000 €."),
                                               absatz("Die vorgegebene Änderung beträgt 60 €.")} +
                                    anteilsweg("60/2 000", "3") +
                                    QList<Schritt>{absatz("60 : 2000 = 0,03")};
    // The same draws as for PSfrage, so base, rate and answer agree, but the question states the
    // new price 1940 in place of the change. The last line therefore needs one step more: 1940 :
    // 2000 = 0,97 = 1 - 0,03.
    QTest::newRow("PSfrageHT billiger")
        << 7 << QList<int>{1, 2, 2, 0, 1} << QList<int>{9, 4, 9, 2, 2}
        << "Eine Ware, die vorher 2 000 € kostete, wird nun für 1 940 € angeboten. Um wie viel "
           "Prozent wurde die Ware billiger?"
        << 3.0L
        << QList<Schritt>{leeren(), absatz(bezugsgroesse + "2 000 €."),
                          absatz("Die Änderung beträgt 2 000 € - 1 940 € = 60 €")} +
               anteilsweg("60/2 000", "3") +
               QList<Schritt>{absatz("1940 : 2000 = 0,97 = 1 - 0,03")};
    // A fourth draw of 1 makes 3 % into 30 %, and a final 0 raises the price to 2600. The
    // subtraction now starts from the new price, so that the change stays positive.
    QTest::newRow("PSfrageHT teurer")
        << 7 << QList<int>{1, 2, 2, 1, 0} << QList<int>{9, 4, 9, 2, 2}
        << "Eine Ware, die vorher 2 000 € kostete, wird nun für 2 600 € angeboten. Um wie viel "
           "Prozent wurde die Ware teurer?"
        << 30.0L
        << QList<Schritt>{leeren(), absatz(bezugsgroesse + "2 000 €."),
                          absatz("Die Änderung beträgt 2 600 € - 2 000 € = 600 €")} +
               anteilsweg("600/2 000", "30") +
               QList<Schritt>{absatz("2600 : 2000 = 1,3 = 1 + 0,3")};
  }
  void beispiel() {
    QFETCH(int, typ);
    QFETCH(QList<int>, werte);
    QFETCH(QList<int>, n);
    QFETCH(QString, frageText);
    QFETCH(long double, sollWert);
    QFETCH(QList<Schritt>, weg);

    Ergebnis ergebnis;
    erzeuge(typ, werte, ergebnis);
    QCOMPARE(ergebnis.frage.frageText, frageText);
    // The expected value goes through Real6 as well. Otherwise 0.8 would fail, because the
    // generator's stored value is about 0.80000000000018.
    QCOMPARE(static_cast<long double>(ergebnis.frage.sollWert),
             static_cast<long double>(Real6(sollWert)));
    QList<std::pair<int, int>> zuege;
    // Joins limit and value into the pairs that zuege() reports, so the next comparison checks
    // which random(n) was called, in which order, and what it returned.
    for (qsizetype i = 0; i < n.size(); ++i) {
      zuege.append({n[i], werte[i]});
    }
    QCOMPARE(ergebnis.zuege, zuege);
    QCOMPARE(ergebnis.uebrig, 0);
    // Compares name, numbers and text of each call, so a line in the right words at a wrong
    // position fails too.
    QCOMPARE(ergebnis.flaeche.aufrufe(), nachgespielt(weg));
  }

  // The extremes and the awkward amounts: question, answer and the sheet's lines that show them.
  void randfall_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("werte");
    QTest::addColumn<QString>("frageText");
    QTest::addColumn<long double>("sollWert");
    QTest::addColumn<QStringList>("zeilen");  // drawn in this order; the last one is the last

    // With zeros throughout, the amount is 1 · 0.1 and the rate 1 %, the lowest that these draws
    // allow.
    QTest::newRow("PWfrage kleinste Antwort")
        << 1 << QList<int>{0, 0, 0, 0} << "Wie viel sind 1 % von 0,1 ?" << 0.001L
        << QStringList{"0,1 · 0,01 = 0,001"};
    // The highest draws: 9 · 10 000 000 at 90 %. Both lines must show the amount in plain digits,
    // without groups or an exponent.
    QTest::newRow("PWfrage groesste Antwort")
        << 1 << QList<int>{8, 8, 8, 1} << "Wie viel sind 90 % von 90 000 000 ?" << 81000000.0L
        << QStringList{"90000000", "90000000 · 0,9 = 81000000"};
    // Draw 9 selects 0,1 %, the smallest of the fixed rates, and 0.1 · 0.001 = 0.0001.
    QTest::newRow("PWfrageS kleinste Antwort")
        << 3 << QList<int>{9, 0, 0} << "Wie viel sind 0,1 % von 0,1 ?" << 0.0001L
        << QStringList{"0,1 · 0,001 = 0,0001"};
    // The largest fixed rate, 99 %, is draw 6, not the highest draw, because the rates are not
    // sorted.
    QTest::newRow("PWfrageS groesste Antwort")
        << 3 << QList<int>{6, 8, 8} << "Wie viel sind 99 % von 90 000 000 ?" << 89100000.0L
        << QStringList{"90000000 · 0,99 = 89100000"};
    QTest::newRow("PWfrageS Satz 1,5")
        << 3 << QList<int>{14, 0, 4} << "Wie viel sind 1,5 % von 1 000 ?" << 15.0L
        << QStringList{"1,5 %", "1000 · 0,015 = 15"};
    // The drop is 10 · 90 : 100 = 9, which leaves 1 and shows that the price stays above zero even
    // at the highest rate.
    QTest::newRow("PWfrageHT kleinster Preis")
        << 2 << QList<int>{0, 0, 8, 1, 1}
        << "Ein Preis von 10€ wurde um 90 % gesenkt. Wie viel € beträgt er jetzt?" << 1.0L
        << QStringList{"Der gesenkte Wert ist dann  10€  - 9€  = 1€", "10 · 0,1 = 1"};
    QTest::newRow("PWfrageHT groesster Preis")
        << 2 << QList<int>{8, 3, 8, 1, 0}
        << "Ein Preis von 90 000€ wurde um 90 % erhöht. Wie viel € beträgt er jetzt?" << 171000.0L
        << QStringList{"Der erhöhte Wert ist dann  90000€  + 81000€  = 171000€",
                       "90000 · 1,9 = 171000"};
    // A whole price gets a decimal place here: 1 % of 10 is 0.1, and 10 - 0.1 = 9.9.
    QTest::newRow("PWfrageHT 1 % weniger")
        << 2 << QList<int>{0, 0, 0, 0, 1}
        << "Ein Preis von 10€ wurde um 1 % gesenkt. Wie viel € beträgt er jetzt?" << 9.9L
        << QStringList{"Der gesenkte Wert ist dann  10€  - 0,1€  = 9,9€", "10 · 0,99 = 9,9"};
    QTest::newRow("PWfrageHT 1 % mehr")
        << 2 << QList<int>{0, 0, 0, 0, 0}
        << "Ein Preis von 10€ wurde um 1 % erhöht. Wie viel € beträgt er jetzt?" << 10.1L
        << QStringList{"10 · 1,01 = 10,1"};
    // The line with the equals sign is the result of the rule of three; its doubled blanks belong
    // to the text that is compared.
    QTest::newRow("GWfrage kleinster Betrag")
        << 4 << QList<int>{0, 0, 0, 0}
        << "Brannik hat 0,1 € für Hobbies ausgegeben. Das sind 1 % seines Geldes. Wie viel € "
           "besaß er also?"
        << 10.0L << QStringList{"  =  10  €", "0,1 : 0,01 = 10"};
    QTest::newRow("GWfrage groesster Betrag")
        << 4 << QList<int>{8, 3, 8, 1}
        << "Brannik hat 81 000 € für Hobbies ausgegeben. Das sind 90 % seines Geldes. Wie viel € "
           "besaß er also?"
        << 90000.0L << QStringList{"81000 : 0,9 = 90000"};
    // 100 % - 90 % leaves 10 %, the smallest divisor of this type: 1 : 0.1 = 10.
    QTest::newRow("GWFrageHT kleinster Preis")
        << 5 << QList<int>{0, 0, 8, 1, 1}
        << "Nach einer Preissenkung von 90 % kostet eine Ware 1 €. Wie viel € betrug der Preis "
           "früher? "
        << 10.0L
        << QStringList{"Der Prozentsatz zum verringerten Preis ist 100%  - 90% = 10%.",
                       "1 : 0,1 = 10"};
    // The stated price 90 000 · 1.9 = 171 000 is larger than the highest price that can be drawn.
    QTest::newRow("GWFrageHT groesster Preis")
        << 5 << QList<int>{8, 3, 8, 1, 0}
        << "Nach einer Preiserhöhung von 90 % kostet eine Ware 171 000 €. Wie viel € betrug der "
           "Preis früher? "
        << 90000.0L << QStringList{"171000 : 1,9 = 90000"};
    // 27.9 is not exact in Real6, yet the rule of three still ends in the drawn answer.
    QTest::newRow("GWFrageHT 30 minus 7 %")
        << 5 << QList<int>{2, 0, 6, 0, 1}
        << "Nach einer Preissenkung von 7 % kostet eine Ware 27,9 €. Wie viel € betrug der Preis "
           "früher? "
        << 30.0L << QStringList{"27,9 · 100", "  =  30  €", "27,9 : 0,93 = 30"};
    QTest::newRow("PSfrage kleinste Aenderung")
        << 6 << QList<int>{0, 0, 0, 0, 0}
        << "Eine Ware, die vorher 10 € kostete, wurde um 0,1 € im Preis erhöht. Um wie viel "
           "Prozent wurde die Ware teurer?"
        << 1.0L << QStringList{"0,1", "10", "1 %.", "0,1 : 10 = 0,01"};
    // The change is 3 % of 50, which is 1.5. Numerator and denominator are separate texts and the
    // fraction is drawn twice, so "1,5" and "50" are each listed twice.
    QTest::newRow("PSfrage Aenderung 1,5")
        << 6 << QList<int>{4, 0, 2, 0, 1}
        << "Eine Ware, die vorher 50 € kostete, wurde um 1,5 € im Preis gesenkt. Um wie viel "
           "Prozent wurde die Ware billiger?"
        << 3.0L << QStringList{"Die vorgegebene Änderung beträgt 1,5 €.",
                               "1,5",
                               "50",
                               "1,5",
                               "50",
                               "1,5 : 50 = 0,03"};
    QTest::newRow("PSfrage groesste Aenderung")
        << 6 << QList<int>{8, 3, 8, 1, 1}
        << "Eine Ware, die vorher 90 000 € kostete, wurde um 81 000 € im Preis gesenkt. Um wie "
           "viel Prozent wurde die Ware billiger?"
        << 90.0L
        << QStringList{bezugsgroesse + "90 000 €.", "Die vorgegebene Änderung beträgt 81 000 €.",
                       "90 %.", "81000 : 90000 = 0,9"};
    // Only 1 of 10 remains, so the quotient 0,1 is smaller than the rate 0,9 that the line derives
    // from it.
    QTest::newRow("PSfrageHT auf 1 gesenkt")
        << 7 << QList<int>{0, 0, 8, 1, 1}
        << "Eine Ware, die vorher 10 € kostete, wird nun für 1 € angeboten. Um wie viel Prozent "
           "wurde die Ware billiger?"
        << 90.0L
        << QStringList{"Die Änderung beträgt 10 € - 1 € = 9 €", "9", "10",
                       "1 : 10 = 0,1 = 1 - 0,9"};
    QTest::newRow("PSfrageHT um 1 % erhoeht")
        << 7 << QList<int>{0, 0, 0, 0, 0}
        << "Eine Ware, die vorher 10 € kostete, wird nun für 10,1 € angeboten. Um wie viel "
           "Prozent wurde die Ware teurer?"
        << 1.0L
        << QStringList{"Die Änderung beträgt 10,1 € - 10 € = 0,1 €", "10,1 : 10 = 1,01 = 1 + 0,01"};
    QTest::newRow("PSfrageHT groesster neuer Preis")
        << 7 << QList<int>{8, 3, 8, 1, 0}
        << "Eine Ware, die vorher 90 000 € kostete, wird nun für 171 000 € angeboten. Um wie "
           "viel Prozent wurde die Ware teurer?"
        << 90.0L
        << QStringList{"Die Änderung beträgt 171 000 € - 90 000 € = 81 000 €",
                       "171000 : 90000 = 1,9 = 1 + 0,9"};
  }
  void randfall() {
    QFETCH(int, typ);
    QFETCH(QList<int>, werte);
    QFETCH(QString, frageText);
    QFETCH(long double, sollWert);
    QFETCH(QStringList, zeilen);

    Ergebnis ergebnis;
    erzeuge(typ, werte, ergebnis);
    QCOMPARE(ergebnis.frage.frageText, frageText);
    // Products of inexact rates need not be the Real6 nearest to the exact answer (0.0001 is one
    // step off), but they are well within the drill's precision and print the same.
    const long double soll = ergebnis.frage.sollWert;
    // The tolerance is relative to the expected value and works only because each row's sollWert
    // is positive; a negative or zero one would need another bound. For 81 000 000 it allows
    // 0.0081.
    QVERIFY2(std::fabs(soll - sollWert) <= 1e-10L * sollWert, qPrintable(realText(soll)));
    // A deviation within the tolerance must not become visible, since the pupil sees the printed
    // form.
    QCOMPARE(realText(soll), realText(sollWert));
    QCOMPARE(ergebnis.uebrig, 0);
    const QStringList texte = blattTexte(ergebnis.flaeche);
    // The search goes on behind the last hit, which enforces the order and makes a text listed
    // twice occur twice. Other lines may lie between the hits, so a row can name just the telling
    // ones.
    qsizetype ab = 0;
    for (const QString& erwartet : zeilen) {
      // indexOf looks for a whole text and not for a part, hence "50" does not match a sentence
      // that contains it.
      const qsizetype stelle = texte.indexOf(erwartet, ab);
      QVERIFY2(stelle >= 0, qPrintable("nicht auf dem Blatt: " + erwartet));
      ab = stelle + 1;
    }
    // The search above would also accept the last listed text in the middle of the sheet; this
    // pins it to the end.
    QCOMPARE(texte.last(), zeilen.last());
  }

  // The rates of PWfrageS are the nearest Real6 values; the question must show them cleanly.
  void schwereSaetzeOhneStoerstellen() {
    // The position in the list is the first draw that selects the rate, so the order must match
    // the generator's: draw 0 gives 85 %, draw 9 gives 0,1 %, draw 14 gives 1,5 %.
    const QStringList saetze = {"85", "15",  "95",  "25",  "75",  "11",  "99", "12",
                                "98", "0,1", "0,2", "0,3", "0,4", "0,5", "1,5"};
    for (int i = 0; i < saetze.size(); ++i) {
      Ergebnis ergebnis;
      // Draws 0 and 1 give the amount 1 · 1, so the question varies in nothing but the rate.
      erzeuge(3, {i, 0, 1}, ergebnis);
      QCOMPARE(ergebnis.frage.frageText, "Wie viel sind " + saetze[i] + " % von 1 ?");
    }
  }
};

// No application object is created; the sheet is only recorded in memory and not painted.
QTEST_APPLESS_MAIN(TestFragetypen)
#include "test_fragetypen.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "generation/uhrzufall.h"
#include "protokoll/mitschreibezufall.h"
#include "protokoll/nachholzufall.h"
#include "protokoll/nachspielen.h"
#include "protokoll/wiedergabezufall.h"
#include "sheet/protokollflaeche.h"

namespace {

// A question drawn as the drill draws it: the type draw first, then the generator, with every
// draw and every drawing call kept.
struct Gezogen {
  // Only type, text, value and draws are filled in; the other fields keep their defaults.
  Eintrag eintrag;
  QList<Aufruf> aufrufe;
};

// Draws one question from quelle and keeps what a replay needs. typen must not be empty, and a
// type listed several times only widens the range of the type draw.
Gezogen ziehe(Zufallsquelle& quelle, const QList<int>& typen) {
  // Type draw and generator both go through the recorder, so the first recorded draw is the type
  // draw, even for a list of one.
  Mitschreibezufall zufall(quelle);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  const int typ = typen.at(zufall.random(static_cast<int>(typen.size())));
  const Frage frage = generatorFuer(typ)(zufall, blatt);
  Gezogen gezogen;
  gezogen.eintrag.typ = typ;
  gezogen.eintrag.frage = frage.frageText;
  gezogen.eintrag.sollWert = frage.sollWert;
  // Read only after the generator has run, when its draws are complete.
  gezogen.eintrag.zuege = zufall.zuege();
  gezogen.aufrufe = flaeche.aufrufe();
  return gezogen;
}

}  // namespace

// A question comes back from its recorded draws exactly: text, value and every stroke of its
// worked solution.
class TestNachspielen : public QObject {
  Q_OBJECT

 private slots:
  void mitschreibenReichtDurch();
  void wiedergabeVerlangtDieAufgezeichnetenZuege_data();
  void wiedergabeVerlangtDieAufgezeichnetenZuege();
  void jederTypKommtGleichZurueck_data();
  void jederTypKommtGleichZurueck();
  void abweichungGibtNichts_data();
  void abweichungGibtNichts();
  void nachholenPasstDenTypzugAn();
};

// The recorder must hand on the source's values unchanged and note each as a pair of range and
// value.
void TestNachspielen::mitschreibenReichtDurch() {
  SkriptZufall skript({3, 0, 6});
  Mitschreibezufall zufall(skript);
  QCOMPARE(zufall.random(5), 3);
  QCOMPARE(zufall.random(1), 0);
  QCOMPARE(zufall.random(7), 6);
  QCOMPARE(zufall.zuege(), (Zuege{{5, 3}, {1, 0}, {7, 6}}));
  // The script keeps its own list of draws; equal lists show that the recorder asked it once per
  // draw with the same range.
  QCOMPARE(zufall.zuege(), skript.zuege());
}

// The record below holds 4 drawn from 5 and 0 drawn from 7. A replay has to ask for the same
// ranges in the same order, and for no more.
void TestNachspielen::wiedergabeVerlangtDieAufgezeichnetenZuege_data() {
  QTest::addColumn<QList<int>>("ns");
  QTest::addColumn<bool>("gelingt");
  QTest::newRow("wie aufgezeichnet") << QList<int>{5, 7} << true;
  QTest::newRow("anderes n") << QList<int>{5, 8} << false;
  QTest::newRow("ein Zug zu viel") << QList<int>{5, 7, 2} << false;
}

void TestNachspielen::wiedergabeVerlangtDieAufgezeichnetenZuege() {
  QFETCH(QList<int>, ns);
  QFETCH(bool, gelingt);
  Wiedergabezufall zufall({{5, 4}, {7, 0}});
  // Wrapped up so that the whole sequence can be handed to the exception check as one expression.
  const auto ziehen = [&] {
    QList<int> werte;
    for (const int n : ns) {
      werte.append(zufall.random(n));
    }
    return werte;
  };
  if (gelingt) {
    QCOMPARE(ziehen(), (QList<int>{4, 0}));
    QCOMPARE(zufall.uebrig(), 0);
  } else {
    QVERIFY_THROWS_EXCEPTION(WiedergabeFehler, ziehen());
  }
}

// One row for each type between the two bounds, so a type added within them is tested without a
// change here.
void TestNachspielen::jederTypKommtGleichZurueck_data() {
  QTest::addColumn<int>("typ");
  for (int typ = ersterTyp; typ <= letzterTyp; ++typ) {
    QTest::addRow("typ %d", typ) << typ;
  }
}

void TestNachspielen::jederTypKommtGleichZurueck() {
  QFETCH(int, typ);
  Uhrzufall quelle(20260500 + static_cast<unsigned>(typ));
  // The type draw as from a list of three, so that it is not always 0.
  const QList<int> typen = {typ, typ, typ};
  // The source runs on from round to round, so each round draws from where the last one stopped.
  for (int i = 0; i < 500; ++i) {
    const Gezogen original = ziehe(quelle, typen);
    // A fresh surface each time, so that its calls can be compared with the original's from the
    // first one on.
    Protokollflaeche flaeche;
    Blatt blatt(flaeche);
    // The replay gets the entry alone, not the source, so whatever matches below comes from the
    // record.
    const std::optional<Frage> wieder = spieleNach(original.eintrag, blatt);
    QVERIFY2(wieder.has_value(), qPrintable(original.eintrag.frage));
    QCOMPARE(wieder->frageText, original.eintrag.frage);
    // QCOMPARE allows float and double a small tolerance but compares long double exactly.
    QCOMPARE(static_cast<long double>(wieder->sollWert),
             static_cast<long double>(original.eintrag.sollWert));
    QCOMPARE(flaeche.aufrufe(), original.aufrufe);
  }
}

// Each row spoils one thing in an otherwise good entry; the number selects the case in the switch
// below.
void TestNachspielen::abweichungGibtNichts_data() {
  QTest::addColumn<int>("feld");
  QTest::newRow("anderer Text") << 0;
  QTest::newRow("anderer Wert") << 1;
  QTest::newRow("ein Zug fehlt") << 2;
  QTest::newRow("ein Zug zu viel") << 3;
  QTest::newRow("anderer Typ") << 4;
  QTest::newRow("kein Typ") << 5;
  QTest::newRow("keine Zuege") << 6;
}

void TestNachspielen::abweichungGibtNichts() {
  QFETCH(int, feld);
  // The leading 0 is the type draw from the list of one; the other four belong to the generator.
  SkriptZufall skript({0, 2, 4, 6, 1});  // 70 % of 3 000
  Eintrag eintrag = ziehe(skript, {1}).eintrag;
  switch (feld) {
    case 0:
      eintrag.frage += u'!';
      break;
    case 1:
      // The right value is 2100, so being off by one must already be noticed.
      eintrag.sollWert = 2101;
      break;
    case 2:
      // The generator now asks for one draw more than the record holds.
      eintrag.zuege.removeLast();
      break;
    case 3:
      // The generator finishes without asking for this one, so draws left over count as a
      // deviation too.
      eintrag.zuege.append({2, 1});
      break;
    case 4:
      // The draws are still those of type 1, so they must not pass as a question of type 4.
      eintrag.typ = 4;
      break;
    case 5:
      eintrag.typ = 0;
      break;
    default:
      eintrag.zuege.clear();
      break;
  }
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  QVERIFY(!spieleNach(eintrag, blatt).has_value());
}

// A question asked again may meet a different number of enabled types than when it was recorded.
// Only the type draw gives way to that; the generator's draws come back as recorded.
void TestNachspielen::nachholenPasstDenTypzugAn() {
  SkriptZufall skript({1, 2, 4, 6, 1});  // type 2 of the list 1, 2 ... drawn as type 1 below
  Eintrag eintrag = ziehe(skript, {1, 1}).eintrag;
  // Index 1 from a list of two, the starting point for both cases below.
  QCOMPARE(eintrag.zuege.first(), std::make_pair(2, 1));
  // With a single type enabled now, the type draw must still lie in 0..0.
  Nachholzufall einer(eintrag);
  QCOMPARE(einer.random(1), 0);
  // A new source, since the first has already spent its type draw. The recorded 1 lies in 0..2 and
  // is kept.
  Nachholzufall drei(eintrag);
  QCOMPARE(drei.random(3), 1);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  // Works only after the type draw above: the generator then gets 2, 4, 6 and 1, which gives the
  // recorded text.
  QCOMPARE(generatorFuer(1)(drei, blatt).frageText, eintrag.frage);
  // With the record used up, a further draw throws instead of inventing a value.
  QVERIFY_THROWS_EXCEPTION(WiedergabeFehler, drei.random(2));
}

QTEST_MAIN(TestNachspielen)
#include "test_nachspielen.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors

// Every generator is run on every possible combination of its draws. What must hold for each
// question: it draws the same Random(n) sequence every time, its text has the fixed wording and
// states amounts from which the expected answer follows, and the sheet's calculation lines
// compute and end in that answer.

#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "alleziehungen.h"
#include "blatttexte.h"
#include "generation/fragetypen.h"
#include "sheet/protokollflaeche.h"
#include "sheet/realtext.h"

namespace {

// An amount as a question writes it ("90 000", "0,1") or as the sheet does ("90000").
long double betrag(QString text) {
  bool ok = false;
  const long double wert = text.remove(' ').replace(',', '.').toDouble(&ok);
  if (!ok) {
    qFatal("kein Betrag: %s", qPrintable(text));
  }
  return wert;
}

bool nahe(long double a, long double b) {
  return std::fabs(a - b) <= 1e-9L * std::fabs(b);
}

const QString zahl = R"((\d{1,3}(?: \d{3})*(?:,\d+)?))";

struct Frageform {
  QRegularExpression muster;
  // The answer that the stated amounts give, from the match of the question.
  long double (*antwort)(const QRegularExpressionMatch&);
  int ersteZahl;  // the amount of the question that opens the sheet's last line
};

long double zahlIn(const QRegularExpressionMatch& m, int i) {
  return betrag(m.captured(i));
}

Frageform frageform(int typ) {
  const auto muster = [](const QString& text) {
    return QRegularExpression("^" + QString(text).replace("Z", zahl) + "$");
  };
  switch (typ) {
    case 1:
    case 3:
      return {muster(R"(Wie viel sind (\d+(?:,\d)?) % von Z \?)"),
              [](const QRegularExpressionMatch& m) { return zahlIn(m, 2) * zahlIn(m, 1) / 100; },
              2};
    case 2:
      return {muster(R"(Ein Preis von Z€ wurde um (\d+) % (gesenkt|erhöht)\. )"
                     R"(Wie viel € beträgt er jetzt\?)"),
              [](const QRegularExpressionMatch& m) {
                const long double q = m.captured(3) == "gesenkt" ? -zahlIn(m, 2) : zahlIn(m, 2);
                return zahlIn(m, 1) * (100 + q) / 100;
              },
              1};
    case 4:
      return {muster(R"(Brannik hat Z € für Hobbies ausgegeben\. Das sind (\d+) % seines )"
                     R"(Geldes\. Wie viel € besaß er also\?)"),
              [](const QRegularExpressionMatch& m) { return zahlIn(m, 1) * 100 / zahlIn(m, 2); },
              1};
    case 5:
      return {muster(R"(Nach einer (Preissenkung|Preiserhöhung) von (\d+) % kostet eine Ware )"
                     R"(Z €\. Wie viel € betrug der Preis früher\? )"),
              [](const QRegularExpressionMatch& m) {
                const long double q =
                    m.captured(1) == "Preissenkung" ? -zahlIn(m, 2) : zahlIn(m, 2);
                return zahlIn(m, 3) * 100 / (100 + q);
              },
              3};
    case 6:
      return {
          muster(R"(Eine Ware, die vorher Z € kostete, wurde um Z € im Preis (gesenkt|erhöht)\. )"
                 R"(Um wie viel Prozent wurde die Ware (billiger|teurer)\?)"),
          [](const QRegularExpressionMatch& m) {
            if ((m.captured(3) == "gesenkt") != (m.captured(4) == "billiger")) {
              return -1.0L;  // verb and comparative contradict each other
            }
            return zahlIn(m, 2) / zahlIn(m, 1) * 100;
          },
          2};
    case 7:
      return {muster(R"(Eine Ware, die vorher Z € kostete, wird nun für Z € angeboten\. )"
                     R"(Um wie viel Prozent wurde die Ware (billiger|teurer)\?)"),
              [](const QRegularExpressionMatch& m) {
                const long double g = zahlIn(m, 1);
                const long double n = zahlIn(m, 2);
                if ((m.captured(3) == "billiger") != (n < g)) {
                  return -1.0L;  // the word contradicts the prices
                }
                return std::fabs(n - g) / g * 100;
              },
              2};
  }
  qFatal("kein Typ %d", typ);
}

// The sheet's last line: "a · b = c", "a : b = c", or for type 7 "a : b = c = 1 ± r".
const QRegularExpression rechenzeile(
    R"(^(\d+(?:,\d+)?) ([·:]) (\d+(?:,\d+)?) = (\d+(?:,\d+)?)(?: = 1 ([+-]) (\d+(?:,\d+)?))?$)");

}  // namespace

class TestAlleZuege : public QObject {
  Q_OBJECT

 private slots:
  void jedeZiehung_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("n");
    QTest::addColumn<int>("wege");
    QTest::newRow("PWfrage") << 1 << QList<int>{9, 9, 9, 2} << 9 * 9 * 9 * 2;
    QTest::newRow("PWfrageHT") << 2 << QList<int>{9, 4, 9, 2, 2} << 9 * 4 * 9 * 2 * 2;
    QTest::newRow("PWfrageS") << 3 << QList<int>{15, 9, 9} << 15 * 9 * 9;
    QTest::newRow("GWfrage") << 4 << QList<int>{9, 4, 9, 2} << 9 * 4 * 9 * 2;
    QTest::newRow("GWFrageHT") << 5 << QList<int>{9, 4, 9, 2, 2} << 9 * 4 * 9 * 2 * 2;
    QTest::newRow("PSfrage") << 6 << QList<int>{9, 4, 9, 2, 2} << 9 * 4 * 9 * 2 * 2;
    QTest::newRow("PSfrageHT") << 7 << QList<int>{9, 4, 9, 2, 2} << 9 * 4 * 9 * 2 * 2;
  }
  void jedeZiehung() {
    QFETCH(int, typ);
    QFETCH(QList<int>, n);
    QFETCH(int, wege);
    const Frageform form = frageform(typ);
    const bool mitDreisatz = typ <= 5;

    AlleZiehungen zufall;
    int gelaufen = 0;
    do {
      ++gelaufen;
      Protokollflaeche flaeche;
      Blatt blatt(flaeche);
      const Frage frage = generatorFuer(typ)(zufall, blatt);
      const auto fall = [&] {
        QStringList werte;
        for (const int w : zufall.werte()) {
          werte.append(QString::number(w));
        }
        return (werte.join(' ') + " -> " + frage.frageText).toUtf8();
      };
      QCOMPARE(zufall.ns(), n);

      // The question states amounts that lead to the answer.
      const QRegularExpressionMatch m = form.muster.match(frage.frageText);
      QVERIFY2(m.hasMatch(), fall().constData());
      const long double soll = frage.sollWert;
      QVERIFY2(nahe(form.antwort(m), soll), fall().constData());

      // The sheet is cleared once, first of all.
      QCOMPARE(flaeche.aufrufe().first(), (Aufruf{"fillRect", {-1, -1, 410, 258}, {}}));
      for (qsizetype i = 1; i < flaeche.aufrufe().size(); ++i) {
        QVERIFY2(flaeche.aufrufe()[i].name != "fillRect", fall().constData());
      }
      const QStringList texte = blattTexte(flaeche);

      // The rule of three ends in the answer, or in PWfrageHT in the change of the price.
      if (mitDreisatz) {
        const QStringList ergebnisse = texte.filter(QRegularExpression("^  =  "));
        QCOMPARE(ergebnisse.size(), 1);
        const QString wert = ergebnisse.first().mid(5).section(' ', 0, 0);
        if (typ == 2) {
          QVERIFY2(nahe(betrag(wert), std::fabs(soll - zahlIn(m, 1))), fall().constData());
        } else {
          QVERIFY2(wert == realText(frage.sollWert), fall().constData());
        }
      }

      // The calculator line starts from the question's amount, computes, and ends in the answer
      // (in the Prozentsatz questions in the rate as a decimal fraction).
      const QRegularExpressionMatch z = rechenzeile.match(texte.last());
      QVERIFY2(z.hasMatch(), qPrintable(texte.last()));
      const long double a = betrag(z.captured(1));
      const long double b = betrag(z.captured(3));
      const long double c = betrag(z.captured(4));
      QVERIFY2(nahe(a, zahlIn(m, form.ersteZahl)), fall().constData());
      QCOMPARE(z.captured(2), QString(typ <= 3 ? "·" : ":"));
      QVERIFY2(nahe(z.captured(2) == "·" ? a * b : a / b, c), fall().constData());
      QCOMPARE(z.captured(5).isEmpty(), typ != 7);
      if (typ <= 5) {
        QCOMPARE(z.captured(4), realText(frage.sollWert));
      } else if (typ == 6) {
        QCOMPARE(z.captured(4), realText(soll * 0.01L));
      } else {
        QCOMPARE(z.captured(6), realText(soll * 0.01L));
        const long double r = betrag(z.captured(6));
        QVERIFY2(nahe(z.captured(5) == "-" ? 1 - r : 1 + r, c), fall().constData());
      }
    } while (zufall.naechste());
    QCOMPARE(gelaufen, wege);
  }
};

QTEST_APPLESS_MAIN(TestAlleZuege)
#include "test_allezuege.moc"

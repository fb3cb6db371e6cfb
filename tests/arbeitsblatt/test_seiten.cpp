// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QMap>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "arbeitsblatt/arbeitsblatt.h"
#include "arbeitsblatt/blattsetzer.h"
#include "arbeitsblatt/ergebnistabelle.h"
#include "sheet/blatt.h"

namespace {

const Aufgabenarten alleArten{true, true, true, true, false};

Auftrag klassensatz(int aufgaben, int klasse, Satzweise weise = {}) {
  Auftrag auftrag;
  auftrag.nummer = 4711;
  auftrag.aufgaben = aufgaben;
  auftrag.klasse = klasse;
  auftrag.arten = alleArten;
  auftrag.satzweise = weise;
  return auftrag;
}

Aufgabe aufgabe(int typ, const char* text, long double wert) {
  Aufgabe a;
  a.typ = typ;
  a.frage = {QString::fromUtf8(text), wert};
  a.loesungsHoehe = 120;
  return a;
}

// Two sheets made by hand, with results that need grouping, a decimal comma and each unit.
Fragensatz handgemacht() {
  return {{{17,
            {aufgabe(2,
                     "Ein Haus kostet nach 10 % Preiserhöhung 1 358 024,25 €. Wie viel € "
                     "vorher?",
                     1234567.5L),
             aufgabe(6, "Um wie viel Prozent?", 9),
             aufgabe(1, "Wie viel sind 3 % von 0,05 ?", 0.0015L)}},
           {18,
            {aufgabe(4, "Wie viel € besaß er?", 3000), aufgabe(7, "Um wie viel Prozent?", 12.5L),
             aufgabe(3, "Wie viel sind 12,5 % von 80 ?", 10)}}}};
}

QRectF flaeche(const Stueck& stueck) {
  if (const auto* text = std::get_if<Text>(&stueck)) {
    return {text->ort, QSizeF(textBreite(text->art, text->text), zeilenHoehe(text->art))};
  }
  if (const auto* absatz = std::get_if<Absatz>(&stueck)) {
    return {absatz->ort, QSizeF(absatz->breite, absatzHoehe(*absatz))};
  }
  if (const auto* weg = std::get_if<Loesungsweg>(&stueck)) {
    return {weg->ecke, QSizeF(Blatt::breite, weg->aufgabe.loesungsHoehe)};
  }
  if (const auto* rahmen = std::get_if<Rahmen>(&stueck)) {
    return rahmen->rechteck;
  }
  // A line of no width is still a line; Qt's rectangles would take it for nothing.
  const QLineF linie = std::get<Strich>(stueck).linie;
  return QRectF(linie.p1(), linie.p2()).normalized().adjusted(-0.25, -0.25, 0.25, 0.25);
}

QStringList texte(const QList<Seite>& seiten, int blatt = -1) {
  QStringList alle;
  for (const Seite& seite : seiten) {
    if (blatt >= 0 && seite.blatt != blatt) {
      continue;
    }
    for (const Stueck& stueck : seite.stuecke) {
      if (const auto* text = std::get_if<Text>(&stueck)) {
        alle << text->text;
      } else if (const auto* absatz = std::get_if<Absatz>(&stueck)) {
        alle << absatz->nummer + u' ' + absatz->text;
      }
    }
  }
  return alle;
}

// How many pages each sheet takes, in order; a sheet's pages must follow one another.
QList<int> seitenJeBlatt(const QList<Seite>& seiten) {
  QList<int> anzahl;
  QList<int> gesehen;
  for (qsizetype k = 0; k < seiten.size(); ++k) {
    if (k == 0 || seiten[k].blatt != seiten[k - 1].blatt) {
      if (gesehen.contains(seiten[k].blatt)) {
        return {};
      }
      gesehen << seiten[k].blatt;
      anzahl << 0;
    }
    ++anzahl.last();
  }
  return anzahl;
}

// The results table read back from its pages as a reader does: under a row of column heads
// "Blatt", "1.", "2.", …, a row per sheet; a cell belongs to the head whose right edge it
// shares. Keys are "sheet/question"; a cell read twice is kept twice.
QMultiMap<QString, QString> liesTabelle(const QList<Seite>& seiten) {
  QMultiMap<QString, QString> zellen;
  for (const Seite& seite : seiten) {
    QMap<double, QList<Text>> zeilen;
    for (const Stueck& stueck : seite.stuecke) {
      const auto* text = std::get_if<Text>(&stueck);
      if (text != nullptr &&
          (text->art == Schriftart::tabelle || text->art == Schriftart::tabelleFett)) {
        zeilen[std::round(text->ort.y() * 100) / 100] << *text;
      }
    }
    QList<std::pair<double, int>> spalten;  // right edge, question
    for (QList<Text>& zeile : zeilen) {
      std::sort(zeile.begin(), zeile.end(),
                [](const Text& a, const Text& b) { return a.ort.x() < b.ort.x(); });
      const auto rechts = [](const Text& t) { return t.ort.x() + textBreite(t.art, t.text); };
      if (zeile[0].text == u"Blatt") {
        spalten.clear();
        for (qsizetype i = 1; i < zeile.size(); ++i) {
          spalten.append({rechts(zeile[i]), zeile[i].text.chopped(1).toInt()});
        }
        continue;
      }
      bool istZahl = false;
      const int blatt = zeile[0].text.toInt(&istZahl);
      if (!istZahl) {
        continue;  // the heading above a table
      }
      for (qsizetype i = 1; i < zeile.size(); ++i) {
        const auto spalte = std::find_if(spalten.begin(), spalten.end(), [&](const auto& s) {
          return std::abs(s.first - rechts(zeile[i])) < 0.01;
        });
        zellen.insert(
            QStringLiteral("%1/%2").arg(blatt).arg(spalte == spalten.end() ? -1 : spalte->second),
            zeile[i].text);
      }
    }
  }
  return zellen;
}

}  // namespace

Q_DECLARE_METATYPE(Satzweise)

// The teachers' outputs as laid-out pages: every one shows the one set of questions, nothing
// runs off a page or over another piece, and pages come in the counts promised.
class TestSeiten : public QObject {
  Q_OBJECT

 private slots:
  void satzDerKlasse() {
    const Auftrag auftrag = klassensatz(3, 3);
    const QList<int> typen = typenliste(auftrag.arten);
    auto nahe = auftrag;
    nahe.nummer = 999997;
    const Fragensatz satz = zieheFragensatz(nahe);
    QCOMPARE(satz.blaetter.size(), 3);
    for (qsizetype k = 0; k < satz.blaetter.size(); ++k) {
      const int nummer = 999997 + static_cast<int>(k);
      QCOMPARE(satz.blaetter[k].nummer, nummer);
      const QList<Aufgabe> drill = aufgabenDesTests(nummer, 3, typen);
      QCOMPARE(satz.blaetter[k].aufgaben.size(), drill.size());
      for (qsizetype i = 0; i < drill.size(); ++i) {
        QCOMPARE(satz.blaetter[k].aufgaben[i].frage.frageText, drill[i].frage.frageText);
        QCOMPARE(satz.blaetter[k].aufgaben[i].typ, drill[i].typ);
      }
    }
  }

  // Sheet, key and table each lay out what the set holds, and nothing they draw themselves.
  void alleZeigenDenSatz() {
    const Fragensatz satz = handgemacht();
    const QList<Seite> blaetter = schuelerSeiten(satz, {});
    const QList<Seite> loesungen = loesungsSeiten(satz, {});
    for (const Blattsatz& blatt : satz.blaetter) {
      const QStringList schueler = texte(blaetter, blatt.nummer);
      const QStringList schluessel = texte(loesungen, blatt.nummer);
      for (qsizetype i = 0; i < blatt.aufgaben.size(); ++i) {
        const QString frage =
            QStringLiteral("%1. %2").arg(i + 1).arg(blatt.aufgaben[i].frage.frageText);
        QCOMPARE(schueler.count(frage), 1);
        QCOMPARE(schluessel.count(frage), 1);
      }
      QVERIFY(schueler.contains(
          QStringLiteral("Prozentrechnung – Arbeitsblatt Nr. %1").arg(blatt.nummer)));
    }
    const QStringList schluessel = texte(loesungen);
    for (const QString& ergebnis :
         {QStringLiteral("1 234 567,5 €"), QStringLiteral("9 %"), QStringLiteral("0,0015"),
          QStringLiteral("3 000 €"), QStringLiteral("12,5 %"), QStringLiteral("10")}) {
      QString mitFestenLeerzeichen = ergebnis;
      mitFestenLeerzeichen.replace(u' ', QChar(0x00A0));
      QVERIFY2(schluessel.contains(QStringLiteral("Ergebnis: ") + mitFestenLeerzeichen),
               qPrintable(ergebnis));
    }
    QList<QString> wege;
    for (const Seite& seite : loesungen) {
      for (const Stueck& stueck : seite.stuecke) {
        if (const auto* weg = std::get_if<Loesungsweg>(&stueck)) {
          wege << QString::number(weg->aufgabe.typ) + weg->aufgabe.frage.frageText;
        }
      }
    }
    QCOMPARE(wege.size(), 6);
    QCOMPARE(wege[3], QStringLiteral("4Wie viel € besaß er?"));

    const QMultiMap<QString, QString> tabelle = liesTabelle(ergebnisSeiten(satz, {}));
    QCOMPARE(tabelle.size(), 6);
    for (const Blattsatz& blatt : satz.blaetter) {
      for (qsizetype i = 0; i < blatt.aufgaben.size(); ++i) {
        QCOMPARE(tabelle.values(QStringLiteral("%1/%2").arg(blatt.nummer).arg(i + 1)),
                 QStringList{ergebniszelle(blatt.aufgaben[i])});
      }
    }
  }

  // A whole class in the table: every sheet and question once, in the column under its
  // number, however the columns and rows are split over tables and pages. A class of 28 with
  // 20 questions keeps to two pages.
  void ergebnistabelle_data() {
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<int>("hoechstensSeiten");
    QTest::newRow("ein Blatt, eine Aufgabe") << 1 << 1 << 1;
    QTest::newRow("Klasse von 28") << 20 << 28 << 2;
    QTest::newRow("60 Blätter, 40 Aufgaben") << 40 << 60 << 8;
  }
  void ergebnistabelle() {
    QFETCH(int, aufgaben);
    QFETCH(int, klasse);
    QFETCH(int, hoechstensSeiten);
    const Fragensatz satz = zieheFragensatz(klassensatz(aufgaben, klasse));
    const QList<Seite> seiten = ergebnisSeiten(satz, {});
    QVERIFY(seiten.size() <= hoechstensSeiten);
    const QMultiMap<QString, QString> tabelle = liesTabelle(seiten);
    QCOMPARE(tabelle.size(), aufgaben * klasse);
    for (const Blattsatz& blatt : satz.blaetter) {
      for (qsizetype i = 0; i < blatt.aufgaben.size(); ++i) {
        QCOMPARE(tabelle.values(QStringLiteral("%1/%2").arg(blatt.nummer).arg(i + 1)),
                 QStringList{ergebniszelle(blatt.aufgaben[i])});
      }
    }
  }

  // Every piece stays inside the page's margins, the body above the footer, and no text or
  // solution covers another: the name line with 40 points, two questions side by side, the
  // table's widest cells.
  void nichtsUeberdeckt_data() {
    QTest::addColumn<QString>("teil");
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<Satzweise>("weise");
    for (const Satzweise weise : {Satzweise{}, Satzweise{true, true}}) {
      const char* art = weise.kompakt ? "kompakt" : "normal";
      QTest::addRow("Blätter, 40 Aufgaben, %s", art) << "Blätter" << 40 << 3 << weise;
      QTest::addRow("Blätter, eine Aufgabe, %s", art) << "Blätter" << 1 << 1 << weise;
      QTest::addRow("Lösungen, %s", art) << "Lösungen" << 20 << 3 << weise;
    }
    QTest::newRow("Ergebnisse") << "Ergebnisse" << 40 << 60 << Satzweise{};
  }
  void nichtsUeberdeckt() {
    QFETCH(QString, teil);
    QFETCH(int, aufgaben);
    QFETCH(int, klasse);
    QFETCH(Satzweise, weise);
    const Fragensatz satz = zieheFragensatz(klassensatz(aufgaben, klasse, weise));
    const QList<Seite> seiten = seitenDerTeile(
        satz, weise, {teil == u"Blätter", teil == u"Lösungen", teil == u"Ergebnisse"});
    using namespace seitenmass;
    const QRectF rand(randLinks - 0.5, 20, inhaltBreite + 1, hoehe - 40);
    for (qsizetype k = 0; k < seiten.size(); ++k) {
      QList<QRectF> belegt;
      for (const Stueck& stueck : seiten[k].stuecke) {
        const QRectF hier = flaeche(stueck);
        if (!rand.contains(hier)) {
          QFAIL(qPrintable(QStringLiteral("Seite %1: „%2“ ragt heraus")
                               .arg(k + 1)
                               .arg(texte({Seite{0, {stueck}}}).join(u'|'))));
        }
        if (std::holds_alternative<Absatz>(stueck) || std::holds_alternative<Loesungsweg>(stueck)) {
          QVERIFY(hier.bottom() <= inhaltUnten + 0.5);
        }
        if (std::holds_alternative<Rahmen>(stueck) || std::holds_alternative<Strich>(stueck)) {
          continue;
        }
        for (const QRectF& anderes : belegt) {
          if (hier.intersects(anderes)) {
            QFAIL(qPrintable(QStringLiteral("Seite %1: „%2“ überdeckt ein anderes Stück")
                                 .arg(k + 1)
                                 .arg(texte({Seite{0, {stueck}}}).join(u'|'))));
          }
        }
        belegt << hier;
      }
    }
  }

  // Duplex: a sheet, a key and the table take an even number of pages, one more only where
  // the count was odd; single-sided, none is added.
  void beidseitig_data() {
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<bool>("kompakt");
    for (const int aufgaben : {1, 3, 12, 20, 40}) {
      QTest::addRow("%d Aufgaben", aufgaben) << aufgaben << false;
      QTest::addRow("%d Aufgaben kompakt", aufgaben) << aufgaben << true;
    }
  }
  void beidseitig() {
    QFETCH(int, aufgaben);
    QFETCH(bool, kompakt);
    const Fragensatz satz = zieheFragensatz(klassensatz(aufgaben, 2));
    const Satzweise einseitig{kompakt, false};
    const Satzweise doppelt{kompakt, true};
    const QList<std::pair<QList<Seite>, QList<Seite>>> teile = {
        {schuelerSeiten(satz, einseitig), schuelerSeiten(satz, doppelt)},
        {loesungsSeiten(satz, einseitig), loesungsSeiten(satz, doppelt)},
        {ergebnisSeiten(satz, einseitig), ergebnisSeiten(satz, doppelt)}};
    for (const auto& [ohne, mit] : teile) {
      const QList<int> vorher = seitenJeBlatt(ohne);
      const QList<int> nachher = seitenJeBlatt(mit);
      QCOMPARE(nachher.size(), vorher.size());
      for (qsizetype k = 0; k < vorher.size(); ++k) {
        QCOMPARE(nachher[k], vorher[k] + vorher[k] % 2);
      }
    }
  }
};

QTEST_MAIN(TestSeiten)
#include "test_seiten.moc"

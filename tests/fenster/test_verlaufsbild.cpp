// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QPainter>
#include <QTest>

#include "fenster/verlaufsbild.h"
#include "fenster/verlaufsmarker.h"

namespace {

enum class Aenderung { daten, groesse, schrift, keine };

// Two areas over a few days; `versatz` moves the values, so that two histories draw apart.
QList<QList<Tageswert>> verlaufMit(int versatz) {
  const QDate erster(2026, 9, 1);
  QList<QList<Tageswert>> werte(6);
  for (int tag = 0; tag < 12; ++tag) {
    werte[0].append({erster.addDays(tag), (tag + versatz) % 5, 4});
    werte[3].append({erster.addDays(2 * tag), (tag * 3 + versatz) % 7, 6});
  }
  return werte;
}

// The plot as a fresh widget draws it, with nothing kept from before.
QImage frisch(const QList<QList<Tageswert>>& werte, QSize groesse, const QFont& schrift) {
  Verlaufsbild bild;
  bild.setFont(schrift);
  bild.resize(groesse);
  bild.zeige(werte);
  return bild.grab().toImage();
}

// The largest difference of a colour channel between two pictures of one size.
int groessterUnterschied(const QImage& a, const QImage& b) {
  int groesster = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      groesster = std::max({groesster, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                            std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return groesster;
}

// A white picture of 60 x 60 points at the pixel ratio, with each area's marker at its own
// place, `versatz` points to the right and down, drawn by `setze`.
template <typename Setzen>
QImage markerBild(qreal verhaeltnis, QPointF versatz, Setzen setze) {
  QImage bild(QSize(60, 60) * verhaeltnis, QImage::Format_ARGB32_Premultiplied);
  bild.setDevicePixelRatio(verhaeltnis);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  for (int bereich = 0; bereich < 6; ++bereich) {
    setze(maler, bereich, QPointF(10 + 20 * (bereich % 3), 15 + 25 * (bereich / 3)) + versatz);
  }
  return bild;
}

}  // namespace

// The plot keeps what it drew and paints it again only when what it shows has changed.
class TestVerlaufsbild : public QObject {
  Q_OBJECT

 private slots:
  void neuGezeichnetNachAenderung_data() {
    QTest::addColumn<Aenderung>("aenderung");
    QTest::newRow("andere Daten, etwa ein anderer Schüler") << Aenderung::daten;
    QTest::newRow("andere Größe") << Aenderung::groesse;
    QTest::newRow("andere Schrift, etwa gezoomt") << Aenderung::schrift;
    QTest::newRow("nichts geändert") << Aenderung::keine;
  }

  void neuGezeichnetNachAenderung() {
    QFETCH(Aenderung, aenderung);
    QList<QList<Tageswert>> werte = verlaufMit(0);
    QSize groesse(460, 300);
    QFont schrift = QApplication::font();
    Verlaufsbild bild;
    bild.setFont(schrift);
    bild.resize(groesse);
    bild.zeige(werte);
    const QImage vorher = bild.grab().toImage();
    QCOMPARE(vorher, frisch(werte, groesse, schrift));

    switch (aenderung) {
      case Aenderung::daten:
        werte = verlaufMit(2);
        bild.zeige(werte);
        break;
      case Aenderung::groesse:
        groesse = QSize(520, 340);
        bild.resize(groesse);
        break;
      case Aenderung::schrift:
        schrift.setPointSize(schrift.pointSize() + 4);
        bild.setFont(schrift);
        break;
      case Aenderung::keine:
        break;
    }
    const QImage nachher = bild.grab().toImage();
    QCOMPARE(nachher, frisch(werte, groesse, schrift));
    QCOMPARE(nachher == vorher, aenderung == Aenderung::keine);
  }

  // A solid line runs the whole way, past the first few days too: every segment is dark at
  // its middle, between the markers.
  void durchgezogenBisZumEnde_data() {
    QTest::addColumn<int>("bereich");
    QTest::newRow("dünn") << 0;
    QTest::newRow("dick") << 3;
  }

  void durchgezogenBisZumEnde() {
    QFETCH(int, bereich);
    QList<QList<Tageswert>> werte(6);
    for (int tag = 0; tag < 30; ++tag) {
      werte[bereich].append({QDate(2026, 9, 1).addDays(tag), tag % 3, 2});
    }
    Verlaufsbild bild;
    bild.resize(600, 400);
    bild.zeige(werte);
    const QImage gemalt = bild.grab().toImage();
    const QList<QPointF>& punkte = bild.anordnung().punkte[bereich];
    QCOMPARE(punkte.size(), 30);
    for (qsizetype i = 1; i < punkte.size(); ++i) {
      const QPoint mitte = ((punkte[i - 1] + punkte[i]) / 2).toPoint();
      int dunkelster = 255;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          dunkelster = std::min(dunkelster, qGray(gemalt.pixel(mitte + QPoint(dx, dy))));
        }
      }
      QVERIFY2(dunkelster < 100, qPrintable(QStringLiteral("Strecke %1").arg(i)));
    }
  }

  // A stamped marker looks as one drawn in place, at any position within a pixel and at any
  // pixel ratio: shifted by an eighth of a pixel at most, never by a whole one.
  void stempelWieGezeichnet_data() {
    QTest::addColumn<qreal>("verhaeltnis");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1,25") << 1.25;
    QTest::newRow("1,5") << 1.5;
    QTest::newRow("2") << 2.0;
  }

  void stempelWieGezeichnet() {
    QFETCH(qreal, verhaeltnis);
    Markerstempel stempel(verhaeltnis);
    for (int i = 0; i < 49; ++i) {
      const QPointF versatz(double(i % 7) / 7, double(i / 7) / 7 + 0.03);
      const QImage gezeichnet = markerBild(verhaeltnis, versatz, zeichneMarker);
      const QImage gestempelt =
          markerBild(verhaeltnis, versatz, [&stempel](QPainter& maler, int bereich, QPointF p) {
            stempel.setze(maler, bereich, p);
          });
      const int unterschied = groessterUnterschied(gezeichnet, gestempelt);
      QVERIFY2(unterschied <= 80, qPrintable(QStringLiteral("Versatz %1, %2: %3")
                                                 .arg(versatz.x())
                                                 .arg(versatz.y())
                                                 .arg(unterschied)));
    }
  }
};

QTEST_MAIN(TestVerlaufsbild)
#include "test_verlaufsbild.moc"

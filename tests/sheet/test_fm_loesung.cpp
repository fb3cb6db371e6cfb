// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <memory>

#include "sheet/fm_loesung.h"

class TestFmLoesung : public QObject {
  Q_OBJECT

 private:
  // Made anew for every test function and data row, so no drawing, cursor or modal state carries
  // over.
  std::unique_ptr<TFm_loesung> fenster;

  // Shows the window modally, lets `handlung` act on it from the event loop and returns the
  // modal result. A window still open after two seconds is closed, so no test can hang.
  int zeigeModal(const std::function<void()>& handlung) {
    // Queued before `exec()` blocks, so it runs as soon as the modal loop turns, with the window
    // already on show.
    QTimer::singleShot(0, fenster.get(), handlung);
    // The window as context object cancels a pending timer when `cleanup()` destroys it; otherwise
    // the callback could close the window of a later test.
    QTimer::singleShot(2000, fenster.get(), [this] {
      if (fenster->isVisible()) {
        // -1 is neither Accepted nor Rejected, so a test that checks the result can tell this
        // emergency exit from a normal close.
        fenster->done(-1);
      }
    });
    return fenster->exec();
  }

  // The paragraph leaves the cursor at y = 52, from where the rule of three fills three rows and
  // ends at 148, well inside the sheet.
  void schreibeProbe() {
    Blatt& blatt = fenster->blatt();
    blatt.blattLeeren();
    blatt.schreibeAbsatz(QStringLiteral("Gesucht: 15 % von 250 \u20ac"));
    blatt.dreisatz(QStringLiteral("%"), QStringLiteral("\u20ac"), 100, 250, 15);
  }

 private slots:
  void init() { fenster = std::make_unique<TFm_loesung>(); }
  void cleanup() { fenster.reset(); }

  void aufbau() {
    QCOMPARE(fenster->windowTitle(), QStringLiteral("L\u00f6sungsweg"));
    QCOMPARE(fenster->pos(), QPoint(96, 125));
    QCOMPARE(fenster->size(), QSize(427, 273));
    QCOMPARE(fenster->Image1->geometry(), QRect(8, 8, 409, 257));
    QCOMPARE(fenster->Button1->geometry(), QRect(352, 224, 49, 33));
    QCOMPARE(fenster->Button1->text(), QStringLiteral("ok"));
    QVERIFY(fenster->Button1->isDefault());
    QVERIFY(!fenster->Image1->accessibleName().isEmpty());
    // Compared in logical units, so the expected size holds for a screen with a higher pixel
    // density as well.
    QCOMPARE(fenster->Image1->canvas().bild().deviceIndependentSize(), QSizeF(409, 257));
  }

  void formCreateSetztNurDieSchrift() {
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(11);
    const QString probe = QStringLiteral("Bezugsgr\u00f6\u00dfe \u00b7 37,5 \u20ac");
    // An equal advance over a text with umlaut, dot and euro sign shows the font and its size of
    // 11 pixels to be in force without looking at the window.
    QCOMPARE(fenster->blatt().flaeche().textWidth(probe),
             QFontMetrics(liberation).horizontalAdvance(probe));
    const QImage& bild = fenster->Image1->canvas().bild();
    // Filling a copy keeps size and format the same, so the comparison turns on the pixels alone.
    QCOMPARE(bild, [&] {
      QImage weiss(bild);
      weiss.fill(Qt::white);
      return weiss;
    }());
    // Still at the corner and not at 10, 20: creating the window does not run `blattLeeren()`,
    // which is why `schreibeProbe()` calls it first.
    QCOMPARE(fenster->blatt().posX, 0);
    QCOMPARE(fenster->blatt().posY, 0);
  }

  void schliessen_data() {
    QTest::addColumn<int>("taste");  // 0: click "ok" instead
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Qt reports the keypad's key under a code of its own, hence a row for each.
    QTest::newRow("Enter im Ziffernblock") << int(Qt::Key_Enter);
    QTest::newRow("ok") << 0;
  }
  void schliessen() {
    QFETCH(int, taste);
    const int ergebnis = zeigeModal([this, taste] {
      if (taste == 0) {
        QTest::mouseClick(fenster->Button1, Qt::LeftButton);
      } else {
        // Sent to the window and not to the button, so it closes through the dialog's default
        // button.
        QTest::keyClick(fenster.get(), Qt::Key(taste));
      }
    });
    // Even "ok" ends with Rejected.
    QCOMPARE(ergebnis, int(QDialog::Rejected));
    QVERIFY(!fenster->isVisible());
  }

  void escapeSchliesstWieDasSchliessfeld() {
    // Starts as true, so the test also fails if the handler never runs.
    bool nochOffen = true;
    zeigeModal([this, &nochOffen] {
      QTest::keyClick(fenster.get(), Qt::Key_Escape);
      nochOffen = fenster->isVisible();
      if (nochOffen) {
        // Ends the modal loop at once if Escape did nothing, instead of waiting for the two
        // seconds to pass.
        fenster->Button1->click();
      }
    });
    QVERIFY(!nochOffen);
  }

  void zeigenZeichnetNichtsNeu() {
    schreibeProbe();
    // QImage shares its data until one side is changed, so this copy keeps the old pixels even if
    // the sheet is painted on later.
    const QImage vorher = fenster->Image1->canvas().bild();
    const QPoint cursor(fenster->blatt().posX, fenster->blatt().posY);
    for (int mal = 0; mal < 2; ++mal) {
      QImage gezeigt;
      zeigeModal([this, &gezeigt] {
        gezeigt = fenster->Image1->grab().toImage();
        fenster->Button1->click();
      });
      QCOMPARE(fenster->Image1->canvas().bild(), vorher);
      QCOMPARE(QPoint(fenster->blatt().posX, fenster->blatt().posY), cursor);
      // What the window shows is the sheet, unscaled.
      QCOMPARE(gezeigt.convertToFormat(QImage::Format_RGB32), vorher);
    }
  }

  // A screen reader hears the steps of the sheet on show, not only its name.
  void vorleserHoertDenWeg() {
    QCOMPARE(fenster->Image1->accessibleName(), QStringLiteral("Lösungsblatt"));
    schreibeProbe();
    QString beschreibung;
    zeigeModal([this, &beschreibung] {
      beschreibung = fenster->Image1->accessibleDescription();
      fenster->Button1->click();
    });
    // One line per row of the sheet: the bar is read as "durch", the dot as "mal", and the result
    // joins the last row.
    QCOMPARE(beschreibung,
             QStringLiteral("Gesucht: 15 % von 250 \u20ac\n"
                            "100 % entspricht 250 \u20ac\n"
                            "1 % entspricht 250 durch 100 \u20ac\n"
                            "15 % entspricht 250 mal 15 durch 100 \u20ac = 37,5 \u20ac"));
  }
};

QTEST_MAIN(TestFmLoesung)
#include "test_fm_loesung.moc"

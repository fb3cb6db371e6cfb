// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "fenster/klassenfenster.h"
#include "fragebox.h"
#include "klasse/exporthilfe.h"
#include "pdfseiten.h"
#include "testsystem.h"

namespace {

// Ben's answer to question `nr` of his test 7, right or wrong.
QString bensZeile(int nr, bool richtig) {
  return QStringLiteral(
             "2026-03-03T09:%1:00+01:00;Ben;7;;%1;Grundwert;Wie viel sind 50 % von 20 ?;%2;10;"
             "%3;3,0;%2")
      .arg(nr, 2, 10, QLatin1Char('0'))
      .arg(richtig ? QStringLiteral("10") : QStringLiteral("12"))
      .arg(richtig ? QStringLiteral("richtig") : QStringLiteral("falsch"));
}

}  // namespace

// The teacher's window over the class's exports: the tables sorted by their figures, the
// pupils below the chosen share right marked, what could not be read named, the PDF written.
class TestKlassenfenster : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(ordner_.isValid());
    schreibe(QStringLiteral("anna.csv"), exportDatei({annasZeile(0, 1), annasZeile(1, 2)}));
    // Ben: one of four right, 25 %.
    schreibe(QStringLiteral("ben.csv"), exportDatei({bensZeile(1, true), bensZeile(2, false),
                                                     bensZeile(3, false), bensZeile(4, false)}));
    schreibe(QStringLiteral("noten.csv"), QByteArray("Name;Note\r\nAnna;1\r\n"));
  }

  void zeigtUndMarkiert() {
    KlassenFenster fenster;
    fenster.show();
    fenster.lies({pfad("anna.csv"), pfad("ben.csv"), pfad("noten.csv")});
    QVERIFY(fenster.tb_tabellen->count() >= 3);
    auto* schueler = qobject_cast<QTableWidget*>(fenster.tb_tabellen->widget(0));
    QVERIFY(schueler != nullptr);
    QCOMPARE(schueler->rowCount(), 2);
    QVERIFY(fenster.lb_stand->text().contains(QStringLiteral("2 Schülerinnen und Schüler")));
    QVERIFY(fenster.lb_meldung->text().contains(QStringLiteral("Nicht alles")));
    QVERIFY(fenster.bt_speichern->isEnabled());

    int anteil = -1;
    for (int i = 0; i < schueler->columnCount(); ++i) {
      if (schueler->horizontalHeaderItem(i)->text() == KlassenFenster::anteilSpalte) {
        anteil = i;
      }
    }
    QVERIFY(anteil >= 0);
    // Sorted by its figures, Ben's 25 % comes before Anna's 100 %, not after as text would.
    schueler->sortItems(anteil, Qt::AscendingOrder);
    QVERIFY(schueler->item(0, 0)->text().startsWith(QStringLiteral("Ben")));
    const auto istMarkiert = [schueler](int zeile) {
      return schueler->item(zeile, 0)->background().style() != Qt::NoBrush;
    };
    fenster.ed_grenze->setValue(60);
    QVERIFY(istMarkiert(0));
    QVERIFY(!istMarkiert(1));
    QVERIFY(schueler->item(0, 0)->data(Qt::AccessibleTextRole).toString().contains("Marke"));
    fenster.ed_grenze->setValue(20);
    QVERIFY(!istMarkiert(0));
  }

  void speichertPdf() {
    KlassenFenster fenster;
    fenster.lies({pfad("anna.csv"), pfad("ben.csv")});
    QVERIFY(fenster.speichereNach(pfad("klasse.pdf")));
    QFile pdf(pfad("klasse.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // A folder that does not exist: a German reason, and nothing written.
    QVERIFY(!fenster.speichereNach(pfad("fehlt/klasse.pdf")));
    QVERIFY(!fenster.lb_meldung->text().isEmpty());
    QVERIFY(!QFile::exists(pfad("fehlt/klasse.pdf")));
  }

  // The name as chosen gets its ".pdf", and a file of the name with that ending is replaced
  // only after asking.
  void speichertUnter_data() {
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<bool>("vorhanden");
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::addColumn<bool>("gespeichert");
    QTest::newRow("ohne Endung, nichts da") << "7b" << false << QMessageBox::NoButton << true;
    QTest::newRow("ohne Endung, da, Eingabe") << "7b" << true << QMessageBox::NoButton << false;
    QTest::newRow("ohne Endung, da, Ja") << "7b" << true << QMessageBox::Yes << true;
    QTest::newRow("mit Endung, da, Nein") << "7b.pdf" << true << QMessageBox::No << false;
  }
  void speichertUnter() {
    QFETCH(QString, gewaehlt);
    QFETCH(bool, vorhanden);
    QFETCH(QMessageBox::StandardButton, antwort);
    QFETCH(bool, gespeichert);
    QTemporaryDir ziel;
    const QString datei = QDir(ziel.path()).filePath(QStringLiteral("7b.pdf"));
    if (vorhanden) {
      QFile alt(datei);
      QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("alt") == 3);
    }
    KlassenFenster fenster;
    fenster.lies({pfad("anna.csv"), pfad("ben.csv")});
    bool ergebnis = false;
    const QString frage = beantworte(
        [&] { ergebnis = fenster.speichereUnter(QDir(ziel.path()).filePath(gewaehlt)); }, antwort);
    QCOMPARE(ergebnis, gespeichert);
    QCOMPARE(frage.contains(QStringLiteral("„7b.pdf“")), vorhanden);
    QFile geschrieben(datei);
    QVERIFY(geschrieben.open(QIODevice::ReadOnly));
    QCOMPARE(geschrieben.read(5), gespeichert ? QByteArray("%PDF-") : QByteArray("alt"));
    QCOMPARE(QDir(ziel.path()).entryList(QDir::Files), QStringList{QStringLiteral("7b.pdf")});
  }

  // A print job into a file is written as a saved file is, with every copy asked for; one
  // that cannot be written says so.
  void drucktInDatei() {
    KlassenFenster fenster;
    fenster.lies({pfad("anna.csv"), pfad("ben.csv")});
    QVERIFY(fenster.speichereNach(pfad("einmal.pdf")));
    const int seiten = seitenzahl(pfad("einmal.pdf"));
    QVERIFY(seiten > 0);

    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pfad("druck.pdf"));
    drucker.setCopyCount(2);
    drucker.setCollateCopies(true);
    QVERIFY(fenster.drucke(drucker));
    QCOMPARE(seitenzahl(pfad("druck.pdf")), 2 * seiten);
    QCOMPARE(fenster.lb_meldung->text(), QStringLiteral("Gedruckt."));

    drucker.setOutputFileName(pfad("fehlt/druck.pdf"));
    QVERIFY(!fenster.drucke(drucker));
    QVERIFY(fenster.lb_meldung->text().startsWith(QStringLiteral("Drucken fehlgeschlagen. ")));
    QVERIFY(!QFile::exists(pfad("fehlt")));

    // The copies hold the same pages in the same order.
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("pdftotext")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    const QStringList einmal = seitenTexte(pfad("einmal.pdf"));
    QCOMPARE(seitenTexte(pfad("druck.pdf")), einmal + einmal);
  }

  void nichtsLesbar() {
    KlassenFenster fenster;
    fenster.lies({pfad("noten.csv")});
    QVERIFY(!fenster.bt_speichern->isEnabled());
    QVERIFY(fenster.lb_meldung->text().contains(QStringLiteral("kein Export")));
  }

 private:
  QString pfad(const QString& name) const { return ordner_.filePath(name); }
  void schreibe(const QString& name, const QByteArray& inhalt) {
    QFile datei(pfad(name));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
  }

  QTemporaryDir ordner_;
};

QTEST_MAIN(TestKlassenfenster)
#include "test_klassenfenster.moc"

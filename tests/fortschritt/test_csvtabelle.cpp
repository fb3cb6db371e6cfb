// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "fortschritt/csvexport.h"
#include "fortschritt/speicher.h"

namespace {

// One cell as LibreOffice Calc holds it after reading the file.
struct Zelle {
  QString art;  // office:value-type: "float", "string", or empty for an empty cell
  // The number in the file's own notation, with a decimal point whatever the language. Empty for a
  // cell that holds text.
  QString wert;
  // Anything in here means that Calc took the text for a formula.
  QString formel;
  // What the cell shows, put together from the character data inside it.
  QString text;
};

// The first table of a flat OpenDocument spreadsheet, row by row.
QList<QList<Zelle>> tabelle(const QByteArray& fods) {
  QXmlStreamReader xml(fods);
  QList<QList<Zelle>> zeilen;
  // The cell that takes the text being read, or null between cells. It points into the last row,
  // so it must not be used once that list has grown.
  Zelle* zelle = nullptr;
  // Also ends on malformed XML, because atEnd() is true after an error. The rows read up to then
  // are returned, and the caller notices by their number.
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"table-row") {
      zeilen.append(QList<Zelle>());
    } else if (xml.isStartElement() && xml.name() == u"table-cell" && !zeilen.isEmpty()) {
      const QXmlStreamAttributes a = xml.attributes();
      // A missing attribute gives 0 from toInt(), which the maximum turns into one cell.
      const int wiederholt =
          std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
      const Zelle neu = {a.value(QStringLiteral("office:value-type")).toString(),
                         a.value(QStringLiteral("office:value")).toString(),
                         a.value(QStringLiteral("table:formula")).toString(),
                         {}};
      // A row can be filled up with one empty cell repeated thousands of times. The limit keeps
      // that to 64 copies, well above the 14 columns of the export.
      for (int i = 0; i < std::min(wiederholt, 64); ++i) {
        zeilen.last().append(neu);
      }
      // Set only after the loop, since each append may move the cells in memory.
      zelle = &zeilen.last().last();
    } else if (xml.isEndElement() && xml.name() == u"table-cell") {
      zelle = nullptr;
    } else if (xml.isCharacters() && zelle != nullptr && !xml.isWhitespace()) {
      zelle->text += xml.text().toString().trimmed();
    } else if (xml.isEndElement() && xml.name() == u"table") {
      // The end of the first table. Later ones would otherwise add their rows to the same list.
      break;
    }
  }
  return zeilen;
}

}  // namespace

// The export as a German LibreOffice Calc reads it: no cell of it runs as a formula, and the
// typed answer is a number in its own column, whether typed with a point or a comma. Skipped
// where LibreOffice is not installed.
class TestCsvTabelle : public QObject {
  Q_OBJECT

 private slots:
  // The way of the data is store, CSV file, flat spreadsheet written by Calc, and then cells read
  // by tabelle(). What is checked is thus how Calc understood the file, not only how it is
  // written.
  void libreOfficeLiestDieDatei() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
      QSKIP("LibreOffice fehlt: die Datei ist nicht mit einer Tabellenkalkulation geprüft");
    }
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    Speicher speicher(ordner.filePath(QStringLiteral("fortschritt.sqlite")));
    // The name is a formula too, and holds a quote and a semicolon, so its column needs the
    // apostrophe and the quoting together.
    const QString name = QStringLiteral("=HYPERLINK(\"http://example.invalid\";\"klick\")");
    const int id = speicher.legeSchuelerAn(name).value_or(0);
    QVERIFY(id != 0);
    speicher.waehleSchueler(id);
    const QDateTime beginn(QDate(2026, 3, 2), QTime(10, 0), Qt::OffsetFromUTC, 3600);
    const int test = speicher.beginneTest({beginn, 600, 0, {}, Testart::neu});
    const QStringList antworten = {QStringLiteral("4.0"), QStringLiteral("4,0"),
                                   QStringLiteral("=1+1"), QStringLiteral("-5"),
                                   QStringLiteral("@SUMME(1)")};
    for (int i = 0; i < antworten.size(); ++i) {
      Eintrag e;
      e.nummer = i + 1;
      e.typ = 4;
      // Every question starts with a plus sign, which makes the column Aufgabe a formula candidate
      // as well.
      e.frage = QStringLiteral("+%1 € sind 10 %").arg(i);
      e.zuege = {{7, 3}, {2, 1}};
      e.antwort = antworten[i];
      e.sollWert = 4;
      e.bewertung = Bewertung::falsch;
      e.millisekunden = 1500;
      QVERIFY2(speicher.speichereFrage(test, e, beginn.addSecs(i)),
               qPrintable(speicher.letzterFehler()));
    }
    const QString csv = ordner.filePath(QStringLiteral("fortschritt.csv"));
    QString fehler;
    QVERIFY2(exportiere(speicher, csv, std::nullopt, fehler), qPrintable(fehler));

    // Semicolons, double quotes, UTF-8, from the first line, numbers as in Germany (1031).
    QProcess calc;
    // Keeps error messages together with normal output, so that readAll() below can show them if
    // no spreadsheet was written.
    calc.setProcessChannelMode(QProcess::MergedChannels);
    // The profile lies in the temporary folder. With the user's own profile, their settings would
    // count, and an office already running there could take over the call.
    calc.start(soffice,
               {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                QStringLiteral("-env:UserInstallation=file://") + ordner.filePath("profil"),
                QStringLiteral("--infilter=CSV:59,34,76,1,,1031"), QStringLiteral("--convert-to"),
                QStringLiteral("fods"), QStringLiteral("--outdir"), ordner.path(), csv});
    QVERIFY(calc.waitForFinished(240000));
    QFile fods(ordner.filePath(QStringLiteral("fortschritt.fods")));
    // Whether the conversion worked is judged by its result file; the exit code is not looked at.
    QVERIFY2(fods.open(QIODevice::ReadOnly), calc.readAll().constData());
    const QList<QList<Zelle>> zeilen = tabelle(fods.readAll());

    QCOMPARE(zeilen.size(), 1 + antworten.size());
    const QList<Zelle>& kopf = zeilen[0];
    // Finds a column by its title, so the test does not depend on the order of the columns. A
    // missing title gives -1, which is caught before it is used as an index.
    const auto spalte = [&](const QString& titel) {
      for (int i = 0; i < kopf.size(); ++i) {
        if (kopf[i].text == titel) {
          return i;
        }
      }
      return -1;
    };
    const int schueler = spalte(QStringLiteral("Schüler"));
    const int aufgabe = spalte(QStringLiteral("Aufgabe"));
    const int antwort = spalte(QStringLiteral("Antwort"));
    const int zahl = spalte(QStringLiteral("Antwort als Zahl"));
    const int richtig = spalte(QStringLiteral("Richtig wäre"));
    QVERIFY(schueler >= 0 && aufgabe >= 0 && antwort >= 0 && zahl >= 0 && richtig >= 0);
    // In the order of antworten: "4.0" and "4,0" both arrive as 4 and "-5" as a true number, while
    // the two formulas leave the cell empty.
    const QStringList zahlen = {QStringLiteral("4"), QStringLiteral("4"), QString(),
                                QStringLiteral("-5"), QString()};
    for (int z = 1; z < zeilen.size(); ++z) {
      const QList<Zelle>& zeile = zeilen[z];
      for (const Zelle& zelle : zeile) {
        QVERIFY2(zelle.formel.isEmpty(), qPrintable(zelle.formel));
      }
      QCOMPARE(zeile[schueler].art, QStringLiteral("string"));
      // The apostrophe is part of the text Calc holds, so it has to be expected here.
      QCOMPARE(zeile[schueler].text, u'\'' + name);
      QCOMPARE(zeile[aufgabe].art, QStringLiteral("string"));
      QCOMPARE(zeile[richtig].art, QStringLiteral("float"));
      QCOMPARE(zeile[richtig].wert, QStringLiteral("4"));
      const QString gelesen = zahlen[z - 1];
      // value() gives an empty cell if the row ends before this column, where the index operator
      // would be out of range.
      QCOMPARE(zeile.value(zahl).art, gelesen.isEmpty() ? QString() : QStringLiteral("float"));
      QCOMPARE(zeile.value(zahl).wert, gelesen);
    }
    // Row 0 is the header, so row 3 holds the third answer and row 5 the fifth.
    QCOMPARE(zeilen[3][antwort].text, QStringLiteral("'=1+1"));
    QCOMPARE(zeilen[5][antwort].text, QStringLiteral("'@SUMME(1)"));
  }
};

QTEST_GUILESS_MAIN(TestCsvTabelle)
#include "test_csvtabelle.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "datei/dieselbedatei.h"
#include "datei/ersetzen.h"
#include "dateihilfe.h"
#include "testsystem.h"

namespace {

// The names initTestCase() makes as symbolic links, or a name inside one.
bool istVerweis(const QString& ziel) {
  // Has to be kept in step with the links made in initTestCase(); a link missing here would make
  // its rows fail instead of being skipped where links cannot be made.
  static const QStringList verweise = {"verweis.pdf", "insleere.pdf", "speicher.csv",
                                       "x-loesungen.pdf", "ordnerverweis"};
  // Only the first part of the path counts: "ordnerverweis/neu.pdf" gives "ordnerverweis" and is
  // found, "anderswo/neu.pdf" gives "anderswo" and is not.
  return verweise.contains(ziel.section(u'/', 0, 0));
}

}  // namespace

// Whether the outputs of one command line may be written: never over the store or over each
// other, over an existing file only when the user agreed.
class TestErsetzen : public QObject {
  Q_OBJECT

 private slots:
  // Made once for all rows, which works because deciding must not write. The names neu.pdf, x.pdf
  // and anderswo/neu.pdf are deliberately left out, as rows depend on their being free.
  void initTestCase() {
    QVERIFY(ordner_.isValid());
    QDir dir(ordner_.path());
    QVERIFY(dir.mkpath(QStringLiteral("anderswo")) && dir.mkpath(QStringLiteral("daten")));
    QVERIFY(schreibe(pfad("alt.pdf"), "alt"));
    QVERIFY(schreibe(pfad("anderswo/fremd.pdf"), "fremd"));
    QVERIFY(schreibe(pfad("daten/fortschritt.sqlite"), "speicher"));
    ohneVerweis_ = macheVerweis(pfad("anderswo/fremd.pdf"), pfad("verweis.pdf"));
    // The first link shows whether this system can make any. If it can, the others must succeed
    // too, so a failure there is an error and no reason to skip.
    if (ohneVerweis_.isEmpty()) {
      QCOMPARE(macheVerweis(pfad("anderswo/neu.pdf"), pfad("insleere.pdf")), QString());
      QCOMPARE(macheVerweis(pfad("daten/fortschritt.sqlite"), pfad("speicher.csv")), QString());
      // A relative target: it means the x.pdf beside the link, which does not exist, so both names
      // of a worksheet lead to one file that is not there yet.
      QCOMPARE(macheVerweis(QStringLiteral("x.pdf"), pfad("x-loesungen.pdf")), QString());
      QCOMPARE(macheVerweis(pfad("anderswo"), pfad("ordnerverweis")), QString());
    }
    ohnePipe_ = machePipe(pfad("pipe.pdf"));
  }

  void entscheidet_data() {
    QTest::addColumn<QStringList>("ziele");
    QTest::addColumn<bool>("ersetzen");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("meldung");  // a part of it; empty: may be written
    QTest::addColumn<bool>("gefragt");
    const QString gibtEs = QStringLiteral("gibt es schon");
    const QString nie = QStringLiteral("nie überschrieben");
    const QString dieselbe = QStringLiteral("dieselbe Datei");
    QTest::newRow("neu") << QStringList{"neu.pdf"} << false << false << ""
                         << "" << false;
    QTest::newRow("vorhanden") << QStringList{"alt.pdf"} << false << false << "" << gibtEs << false;
    // The terminal and the "nein" are there on purpose: with --ersetzen no question may be asked,
    // so the answer must have no effect.
    QTest::newRow("vorhanden, --ersetzen") << QStringList{"alt.pdf"} << true << true << "nein"
                                           << "" << false;
    QTest::newRow("vorhanden, Terminal, ja") << QStringList{"alt.pdf"} << false << true << "Ja\n"
                                             << "" << true;
    QTest::newRow("vorhanden, Terminal, j") << QStringList{"alt.pdf"} << false << true << "j\n"
                                            << "" << true;
    QTest::newRow("vorhanden, Terminal, Eingabe ist Nein")
        << QStringList{"alt.pdf"} << false << true << "\n"
        << "Nicht ersetzt" << true;
    // An empty answer stands for the end of the input, unlike the "\n" of a bare Enter above; both
    // count as no.
    QTest::newRow("vorhanden, Terminal, Ende der Eingabe")
        << QStringList{"alt.pdf"} << false << true << ""
        << "Nicht ersetzt" << true;
    QTest::newRow("vorhanden, Terminal, etwas anderes")
        << QStringList{"alt.pdf"} << false << true << "jein\n"
        << "Nicht ersetzt" << true;
    QTest::newRow("Verweis nennt sein Ziel") << QStringList{"verweis.pdf"} << false << false << ""
                                             << "anderswo/fremd.pdf" << false;
    QTest::newRow("Verweis ins Leere") << QStringList{"insleere.pdf"} << false << false << ""
                                       << "anderswo/neu.pdf" << false;
    // A pipe yields neither a message nor a question at this stage, even at a terminal.
    QTest::newRow("Pipe bleibt dem Schreiben überlassen")
        << QStringList{"pipe.pdf"} << false << true << ""
        << "" << false;
    QTest::newRow("zweimal dieselbe, noch nicht da")
        << QStringList{"x.pdf", "x-loesungen.pdf"} << true << true << "ja\n"
        << dieselbe << false;
    QTest::newRow("derselbe Name über einen Ordnerverweis")
        << QStringList{"anderswo/neu.pdf", "ordnerverweis/neu.pdf"} << true << false << ""
        << dieselbe << false;
    QTest::newRow("zwei vorhandene, eine Frage")
        << QStringList{"alt.pdf", "verweis.pdf"} << false << true << "ja\n"
        << "" << true;
    QTest::newRow("der Speicher") << QStringList{"daten/fortschritt.sqlite"} << true << true
                                  << "ja\n"
                                  << nie << false;
    QTest::newRow("der Speicher über einen Verweis")
        << QStringList{"speicher.csv"} << true << false << "" << nie << false;
    // Nothing stands under this name, so it must be refused for being on the protected list, not
    // for existing.
    QTest::newRow("das Protokoll des Speichers, noch nicht da")
        << QStringList{"daten/fortschritt.sqlite-wal"} << true << false << "" << nie << false;
    // The "./" makes the text differ from the protected path, so comparing strings alone would
    // miss it; the harmless first output must not end the check early.
    QTest::newRow("der Speicher als zweite Ausgabe")
        << QStringList{"neu.pdf", "daten/./fortschritt.sqlite-shm"} << true << false << "" << nie
        << false;
  }
  void entscheidet() {
    QFETCH(QStringList, ziele);
    QFETCH(bool, ersetzen);
    QFETCH(bool, terminal);
    QFETCH(QString, antwort);
    QFETCH(QString, meldung);
    QFETCH(bool, gefragt);
    if (ziele.contains(QStringLiteral("pipe.pdf")) && !ohnePipe_.isEmpty()) {
      QSKIP(qPrintable(ohnePipe_));
    }
    // Only rows that use a link are skipped, so the rest are still tested on a system without
    // links.
    if (!ohneVerweis_.isEmpty() && std::any_of(ziele.begin(), ziele.end(), istVerweis)) {
      QSKIP(qPrintable(ohneVerweis_));
    }
    QStringList absolut;
    for (const QString& ziel : ziele) {
      absolut << pfad(ziel);
    }
    const QString speicher = pfad("daten/fortschritt.sqlite");
    const QStringList geschuetzt = {speicher, speicher + QStringLiteral("-wal"),
                                    speicher + QStringLiteral("-shm")};
    QString frage;
    // Stands in for the terminal: it records the question and returns the row's answer. `frage`
    // stays empty if it is never called, which is how the test tells whether the user was asked.
    const Rueckfrage rueckfrage{terminal, [&frage, &antwort](const QString& text) {
                                  frage = text;
                                  return antwort;
                                }};
    const QString ergebnis = pruefeZiele(absolut, geschuetzt, ersetzen, rueckfrage);
    // The empty case needs its own test, because every string contains the empty one and an
    // unexpected refusal would otherwise pass.
    QVERIFY2(meldung.isEmpty() ? ergebnis.isEmpty() : ergebnis.contains(meldung),
             qPrintable(ergebnis));
    QCOMPARE(!frage.isEmpty(), gefragt);
    if (gefragt) {
      QVERIFY2(frage.contains(QStringLiteral("(ja/Nein)")), qPrintable(frage));
    }
    // Deciding changes nothing.
    QCOMPARE(inhalt(pfad("alt.pdf")), QByteArray("alt"));
    QCOMPARE(inhalt(pfad("daten/fortschritt.sqlite")), QByteArray("speicher"));
    // This is where insleere.pdf leads, so opening that link for writing just to try it would have
    // created the file.
    QVERIFY(!QFile::exists(pfad("anderswo/neu.pdf")));
  }

  // A relative link is read from its own folder, not from the working directory.
  void loestVerweiseAuf() {
    if (!ohneVerweis_.isEmpty()) {
      QSKIP(qPrintable(ohneVerweis_));
    }
    // The temporary folder may itself be reached through a link, so the expected path has to be
    // resolved as well before the two are compared.
    QCOMPARE(aufgeloesterPfad(pfad("x-loesungen.pdf")),
             QDir(ordner_.path()).canonicalPath() + QStringLiteral("/x.pdf"));
    // Two different routes to anderswo/fremd.pdf, one through a link to the file and one through a
    // link to its folder.
    QVERIFY(dieselbeDatei(pfad("verweis.pdf"), pfad("ordnerverweis/fremd.pdf")));
    QVERIFY(!dieselbeDatei(pfad("alt.pdf"), pfad("verweis.pdf")));
  }

 private:
  QString pfad(const QString& name) const { return ordner_.filePath(name); }
  QString pfad(const char* name) const { return pfad(QString::fromUtf8(name)); }

  QTemporaryDir ordner_;
  QString ohnePipe_;  // why there is none, where there is none
  // Empty if links can be made, otherwise the reason, which serves as the skip message.
  QString ohneVerweis_;
};

QTEST_GUILESS_MAIN(TestErsetzen)
#include "test_ersetzen.moc"

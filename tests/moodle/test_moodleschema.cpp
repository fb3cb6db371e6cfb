// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "moodle/moodlebank.h"
#include "testsystem.h"

namespace {

// Builds one Moodle question bank and holds it against an XML schema with the external tool
// xmllint. The bank is made once before the tests and shared by them: one test expects it to pass
// as it is, the other damages a copy in one place per data row and expects a refusal. Both go
// through the same check, which hands back a verdict and the tool's output as the failure message.
struct Pruefung {
  bool gueltig = false;
  QString meldung;
};

// xmllint from libxml2-utils, against the schema of what the bank may hold.
Pruefung pruefe(const QByteArray& xml) {
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("bank.xml"));
  QFile datei(pfad);
  // A short write counts as failure too, so xmllint never judges a truncated bank.
  if (!datei.open(QIODevice::WriteOnly) || datei.write(xml) != xml.size()) {
    return {false, QStringLiteral("kann %1 nicht schreiben").arg(pfad)};
  }
  // Flushes the buffered bytes; xmllint opens the file by its path and would otherwise find it
  // incomplete.
  datei.close();
  QProcess xmllint;
  // xmllint reports violations on standard error; merged, they reach the readAll() below.
  xmllint.setProcessChannelMode(QProcess::MergedChannels);
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                            QStringLiteral(MOODLE_SCHEMA), pfad});
  // Also false when the program could not be started, hence errorString() in the message.
  if (!xmllint.waitForFinished(60000)) {
    return {false, QStringLiteral("xmllint läuft nicht: ") + xmllint.errorString()};
  }
  return {xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0,
          QString::fromLocal8Bit(xmllint.readAll())};
}

// Swaps the first match for its group 1 followed by durch, so every pattern needs that group:
// "(<multiplier>)1000000" with "1000" gives "<multiplier>1000". An empty result means the pattern
// was not found.
QByteArray ersetzeErstes(QByteArray text, const QString& muster, const QString& durch) {
  const QRegularExpression re(muster);
  QString s = QString::fromUtf8(text);
  const QRegularExpressionMatch m = re.match(s);
  if (!m.hasMatch()) {
    return {};
  }
  s.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + durch);
  return s.toUtf8();
}

}  // namespace

class TestMoodleschema : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A skip or failure in initTestCase() keeps the other tests from running, so they can rely on
    // xmllint and a filled bank_.
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("xmllint")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
      QFAIL("xmllint fehlt (Paket libxml2-utils)");
    }
    QString fehler;
    bank_ = moodleBank({4711, {true, true, true, true, false}, 3}, fehler);
    QVERIFY2(!bank_.isEmpty(), qPrintable(fehler));
  }

  void bankIstGueltig() {
    const Pruefung p = pruefe(bank_);
    QVERIFY2(p.gueltig, qPrintable(p.meldung));
  }

  // The schema has teeth: each of these slips, which Moodle would import without a word or
  // read wrongly, is refused.
  void fehlerWerdenErkannt_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("durch");
    QTest::newRow("Antwort mit Komma") << "(<answer [^>]*>\\s*<text>)[^<]*"
                                       << "12,5";
    QTest::newRow("Antwort mit Einheit") << "(<answer [^>]*>\\s*<text>)[^<]*"
                                         << "12 %";
    // The empty group keeps nothing, so the whole element disappears.
    QTest::newRow("idnumber fehlt") << "()<idnumber>[^<]*</idnumber>"
                                    << "";
    QTest::newRow("Kategorie außerhalb") << "(<text>)\\$course\\$/top/Prozentrechnung/"
                                         << "$course$/top/";
    QTest::newRow("Einheit in eigenem Feld") << "(<showunits>)0"
                                             << "1";
    QTest::newRow("falsche Einheit mit anderem Faktor") << "(<multiplier>)1000000"
                                                        << "1000";
    QTest::newRow("Bild ohne Kodierung") << "(<file [^>]*) encoding=\"base64\""
                                         << "";
    // Nothing but the tag is matched, so the "=" lands in front of the image data.
    QTest::newRow("Bild nicht base64") << "(<file [^>]*>)"
                                       << "=";
    QTest::newRow("Bild unverwiesen") << "(<img src=\"@@PLUGINFILE@@/)loesung"
                                      << "bild";
    QTest::newRow("Fragetext mit Markup") << "(<questiontext [^>]*>\\s*<text><!\\[CDATA\\[<p>)"
                                          << "<b>";
    QTest::newRow("fremdes Element") << "(</unitsleft>)"
                                     << "<hint/>";
  }
  void fehlerWerdenErkannt() {
    QFETCH(QString, muster);
    QFETCH(QString, durch);
    const QByteArray falsch = ersetzeErstes(bank_, muster, durch);
    QVERIFY2(!falsch.isEmpty(), "Muster nicht gefunden");
    // A replacement equal to the old text would leave the bank valid and test nothing.
    QVERIFY(falsch != bank_);
    QVERIFY2(!pruefe(falsch).gueltig, qPrintable(muster));
  }

 private:
  QByteArray bank_;
};

QTEST_MAIN(TestMoodleschema)
#include "test_moodleschema.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <algorithm>

#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"
#include "testsystem.h"

namespace {

constexpr int shellStatusSigterm = 128 + 15;
constexpr int startFristMs = 60000;

}  // namespace

// Log-off and shut-down end the drill as SIGTERM does on Linux: the status 128 + 15, every
// answer given in the store, even those the writer still held, and the running test ended, so
// that its copy of the store is made.
class TestSitzungsende : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    const QString pfad = Speicher::standardPfad();
    for (const QString& rest : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      QFile::remove(pfad + rest);
    }
    for (const QString& kopie : speicherintern::sicherungen(pfad)) {
      QFile::remove(kopie);
    }
  }

  void jedeAntwortIstGespeichert() {
    // Many at once, so that the session ends while the writer still holds some of them.
    constexpr int anzahl = 40;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("SONDE_ANTWORTEN"), QString::number(anzahl));
    QProcess programm;
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(SITZUNGSSONDE), QStringList());
    QVERIFY2(programm.waitForStarted(), qPrintable(programm.errorString()));
    while (!programm.canReadLine() && programm.state() == QProcess::Running) {
      programm.waitForReadyRead(startFristMs);
    }
    QCOMPARE(programm.readLine().trimmed(), QByteArray("beantwortet"));

    if (const QString warum = beendeSitzung(programm); !warum.isEmpty()) {
      programm.kill();
      programm.waitForFinished();
      QSKIP(qPrintable(warum));
    }
    QVERIFY(programm.waitForFinished(startFristMs));
    const QString fehler = QString::fromUtf8(programm.readAllStandardError());
    QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
    QVERIFY2(programm.exitCode() == shellStatusSigterm,
             qPrintable(QStringLiteral("Status %1: %2").arg(programm.exitCode()).arg(fehler)));
    QVERIFY2(!fehler.contains(QStringLiteral("speichern")), qPrintable(fehler));

    Speicher speicher;
    QStringList gegeben;
    for (const Antwort& antwort : speicher.antworten(speicher.aktuellerSchueler())) {
      gegeben << antwort.antwort;
    }
    QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
    std::sort(gegeben.begin(), gegeben.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QStringList erwartet;
    for (int i = 1; i <= anzahl; ++i) {
      erwartet << QString::number(i);
    }
    QCOMPARE(gegeben, erwartet);
    // Made once the end of the running test was written.
    QCOMPARE(speicherintern::sicherungen(Speicher::standardPfad()).size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestSitzungsende)
#include "test_sitzungsende.moc"

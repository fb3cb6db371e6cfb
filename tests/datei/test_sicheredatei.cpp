// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "datei/sicheredatei.h"
#include "dateihilfe.h"
#include "kleinerdatentraeger.h"
#include "testsystem.h"

// A file a user named: its name completed, and written whole; on a full disk the user learns
// why, and the old file stays.
class TestSichereDatei : public QObject {
  Q_OBJECT

 private slots:
  // The rule of both the command line and the save dialogs.
  void mitEndung_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("ohne Endung") << "7b"
                                 << "7b.pdf";
    QTest::newRow("mit Endung") << "7b.PDF"
                                << "7b.PDF";
    QTest::newRow("Punkt am Ende") << "7b."
                                   << "7b.";
    QTest::newRow("versteckt") << ".blatt"
                               << ".blatt";
    QTest::newRow("Punkt nur im Ordner") << "klasse.7/7b"
                                         << "klasse.7/7b.pdf";
    QTest::newRow("nur ein Ordner") << "klasse/"
                                    << "klasse/";
  }
  void mitEndung() {
    QFETCH(QString, name);
    QFETCH(QString, ergebnis);
    QCOMPARE(::mitEndung(name, QStringLiteral("pdf")), ergebnis);
  }

  // Small contents fail only at the last flush, large ones already at the write; both say why.
  void volleDiskNenntDenGrund_data() {
    QTest::addColumn<int>("kilobyte");
    QTest::newRow("kleiner als der Puffer") << 12;
    QTest::newRow("größer als der Puffer") << 256;
  }
  void volleDiskNenntDenGrund() {
    QFETCH(int, kilobyte);
    QTemporaryDir ordner;
    KleinerDatentraeger platte(ordner.filePath(QStringLiteral("eng")), 8);
    if (!platte.bereit()) {
      QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
    }
    const QString pfad = platte.filePath(QStringLiteral("bank.xml"));
    QVERIFY(schreibe(pfad, "alt"));
    {
      SichereDatei datei(pfad);
      QVERIFY(!datei.schreibeGanz(QByteArray(kilobyte * 1024, 'x')));
      QVERIFY2(datei.fehler().contains(QStringLiteral("kein Platz")), qPrintable(datei.fehler()));
    }
    // The temporary file, which has a name on Windows, goes with the object.
    QCOMPARE(inhalt(pfad), QByteArray("alt"));
    QCOMPARE(QDir(platte.ordner()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("bank.xml")});
  }

  // The old file open in another program, as a CSV in a spreadsheet: where the system will not
  // replace it then, the user learns that it is in use, and it stays as it was; once it is
  // closed, the file is written.
  void offenInAnderemProgramm() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("klasse.csv"));
    QVERIFY(schreibe(pfad, "alt"));
    Festhalter tabelle;
    if (const QString warum = tabelle.halte(pfad); !warum.isEmpty()) {
      QSKIP(qPrintable(warum));
    }
    {
      SichereDatei datei(pfad);
      QVERIFY(!datei.schreibeGanz("neu"));
      QVERIFY2(datei.fehler().contains(QStringLiteral("in Gebrauch")), qPrintable(datei.fehler()));
    }
    QCOMPARE(inhalt(pfad), QByteArray("alt"));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("klasse.csv")});
    tabelle.loese();
    SichereDatei danach(pfad);
    QVERIFY2(danach.schreibeGanz("neu"), qPrintable(danach.fehler()));
    QCOMPARE(inhalt(pfad), QByteArray("neu"));
  }
};

QTEST_GUILESS_MAIN(TestSichereDatei)
#include "test_sicheredatei.moc"

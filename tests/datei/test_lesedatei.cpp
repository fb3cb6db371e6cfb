// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "datei/lesedatei.h"
#include "dateihilfe.h"
#include "testsystem.h"

// Reading a file a user named: a regular file is read whole up to its limit; anything else, a
// larger file and a file that turns out larger while it is read are refused at once, each with
// its reason in German.
class TestLesedatei : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(ordner_.isValid());
    QVERIFY(schreibe(pfad("kurz.csv"), "abc"));
    QVERIFY(schreibe(pfad("leer.csv"), ""));
    QVERIFY(schreibe(pfad("zehn.csv"), "0123456789"));
    QVERIFY(schreibe(pfad("elf.csv"), "0123456789X"));
    QVERIFY(QDir(ordner_.path()).mkdir(QStringLiteral("ordner")));
    ohnePipe_ = machePipe(pfad("pipe.csv"));
    ohneVerweis_ = macheVerweis(pfad("kurz.csv"), pfad("verweis.csv"));
    if (ohneVerweis_.isEmpty()) {
      QCOMPARE(macheVerweis(pfad("fehlt.csv"), pfad("insleere.csv")), QString());
    }
  }

  void liest_data() {
    QTest::addColumn<QString>("name");  // in the test's folder, or from the root
    QTest::addColumn<qint64>("grenze");
    QTest::addColumn<Gelesen::Fehler>("fehler");
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("grund");  // a part of it
    using F = Gelesen::Fehler;
    QTest::newRow("gewöhnliche Datei")
        << "kurz.csv" << qint64{10} << F::keiner << QByteArray("abc") << "";
    QTest::newRow("leer") << "leer.csv" << qint64{10} << F::keiner << QByteArray() << "";
    QTest::newRow("genau die Grenze")
        << "zehn.csv" << qint64{10} << F::keiner << QByteArray("0123456789") << "";
    QTest::newRow("ein Byte zu viel")
        << "elf.csv" << qint64{10} << F::zuGross << QByteArray()
        << "Die Datei ist größer als 10 Bytes; so viel wird nicht gelesen.";
    QTest::newRow("Verweis auf eine Datei")
        << "verweis.csv" << qint64{10} << F::keiner << QByteArray("abc") << "";
    QTest::newRow("Verweis ins Leere") << "insleere.csv" << qint64{10} << F::system << QByteArray()
                                       << "Die Datei oder der Ordner fehlt.";
    QTest::newRow("fehlt") << "fehlt.csv" << qint64{10} << F::system << QByteArray()
                           << "Die Datei oder der Ordner fehlt.";
    QTest::newRow("hinter einer Datei") << "kurz.csv/x.csv" << qint64{10} << F::system
                                        << QByteArray() << "Ein Teil des Pfades ist kein Ordner.";
    QTest::newRow("Ordner") << "ordner" << qint64{10} << F::ordner << QByteArray()
                            << "Das ist ein Ordner, keine Datei.";
    // Opened for reading, a pipe without a writer would wait for ever.
    QTest::newRow("Pipe") << "pipe.csv" << qint64{10} << F::pipe << QByteArray()
                          << "Das ist eine Pipe, keine gewöhnliche Datei.";
    // Read as a file, /dev/zero never ends.
    QTest::newRow("/dev/zero") << "/dev/zero" << qint64{1024} << F::geraet << QByteArray()
                               << "Das ist ein Gerät, keine gewöhnliche Datei.";
    // Files under /proc say they are empty and are not: only reading tells their size.
    QTest::newRow("größer als es sagt")
        << "/proc/self/maps" << qint64{16} << F::zuGross << QByteArray() << "größer als 16 Bytes";
  }

  void liest() {
    QFETCH(QString, name);
    QFETCH(qint64, grenze);
    QFETCH(Gelesen::Fehler, fehler);
    QFETCH(QByteArray, daten);
    QFETCH(QString, grund);
    const QString ganz = name.startsWith(u'/') ? name : pfad(name);
    if (!QFileInfo::exists(ganz) && name.startsWith(u'/')) {
      QSKIP("Das gibt es auf diesem System nicht.");
    }
    if (fehler == Gelesen::Fehler::pipe && !ohnePipe_.isEmpty()) {
      QSKIP(qPrintable(ohnePipe_));
    }
    if ((name == u"verweis.csv" || name == u"insleere.csv") && !ohneVerweis_.isEmpty()) {
      QSKIP(qPrintable(ohneVerweis_));
    }
    const Gelesen gelesen = liesBegrenzt(ganz, grenze);
    QCOMPARE(gelesen.fehler, fehler);
    QCOMPARE(gelesen.daten, daten);
    QVERIFY2(gelesen.grund().contains(grund), qPrintable(gelesen.grund()));
    QCOMPARE(gelesen.ok(), grund.isEmpty());
  }

  // What says it is empty is still read to its end, however many steps that takes.
  void liestBisZumEnde() {
    const QString karte = QStringLiteral("/proc/self/smaps");
    if (!QFileInfo::exists(karte)) {
      QSKIP("/proc fehlt auf diesem System.");
    }
    QCOMPARE(QFileInfo(karte).size(), 0);
    const Gelesen gelesen = liesBegrenzt(karte, 16 * 1024 * 1024);
    QVERIFY2(gelesen.ok(), qPrintable(gelesen.grund()));
    QVERIFY2(gelesen.daten.size() > 16 * 1024, qPrintable(QString::number(gelesen.daten.size())));
    // Each mapping ends with its flags: the last line read is the last of the file.
    const QList<QByteArray> zeilen = gelesen.daten.trimmed().split('\n');
    QVERIFY(zeilen.constLast().startsWith("VmFlags:"));
  }

 private:
  QString pfad(const char* name) const { return ordner_.filePath(QLatin1String(name)); }
  QString pfad(const QString& name) const { return ordner_.filePath(name); }

  QTemporaryDir ordner_;
  QString ohnePipe_;  // why there is none, where there is none
  QString ohneVerweis_;
};

QTEST_GUILESS_MAIN(TestLesedatei)
#include "test_lesedatei.moc"

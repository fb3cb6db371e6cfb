// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>

#include "datei/anlegen.h"
#include "datei/dateiart.h"
#include "datei/schreibrecht.h"
#include "datei/umbenennen.h"
#include "dateihilfe.h"
#include "kleinerdatentraeger.h"
#include "testsystem.h"

// What the store asks of the system before SQLite opens a file: what stands under a name, a
// new folder and file of its own, a rename that never copies, and whether it may write.
class TestDateisystem : public QObject {
  Q_OBJECT

 private slots:
  // A folder of its own for each case, since they use the same names.
  void init() { QVERIFY(ordner_.emplace().isValid()); }

  void erkenntDieArt_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<Dateiart>("erwartet");
    QTest::newRow("Datei") << "datei" << Dateiart::gewoehnlich;
    QTest::newRow("Ordner") << "ordner" << Dateiart::ordner;
    QTest::newRow("fehlt") << "fehlt" << Dateiart::fehlt;
    QTest::newRow("Verweis auf eine Datei") << "verweis" << Dateiart::verweis;
    QTest::newRow("Verweis ins Leere") << "insleere" << Dateiart::verweis;
    QTest::newRow("Pipe") << "pipe" << Dateiart::anderes;
  }
  void erkenntDieArt() {
    QFETCH(QString, art);
    QFETCH(Dateiart, erwartet);
    const QString name = pfad("name");
    QString ohne;
    if (art == u"datei") {
      QVERIFY(schreibe(name, "x"));
    } else if (art == u"ordner") {
      QVERIFY(QDir().mkdir(name));
    } else if (art == u"verweis") {
      QVERIFY(schreibe(pfad("ziel"), "x"));
      ohne = macheVerweis(pfad("ziel"), name);
    } else if (art == u"insleere") {
      ohne = macheVerweis(pfad("nirgends"), name);
    } else if (art == u"pipe") {
      ohne = machePipe(name);
    }
    if (!ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    QCOMPARE(dateiArt(name), erwartet);
  }

  // A name already taken is never opened anew, a link into nothing neither, which would make
  // the file where the link leads.
  void legtNurNeuesAn() {
    QCOMPARE(macheLeereDatei(pfad("neu")), 0);
    QCOMPARE(inhalt(pfad("neu")), QByteArray());
    QVERIFY(schreibe(pfad("alt"), "alt"));
    QCOMPARE(macheLeereDatei(pfad("alt")), EEXIST);
    QCOMPARE(inhalt(pfad("alt")), QByteArray("alt"));
    QVERIFY(macheLeereDatei(pfad("fehlt/neu")) != 0);
    if (macheVerweis(pfad("nirgends"), pfad("insleere")).isEmpty()) {
      QCOMPARE(macheLeereDatei(pfad("insleere")), EEXIST);
      QCOMPARE(dateiArt(pfad("nirgends")), Dateiart::fehlt);
    }

    QCOMPARE(macheOrdner(pfad("ordner")), 0);
    QCOMPARE(dateiArt(pfad("ordner")), Dateiart::ordner);
    QCOMPARE(macheOrdner(pfad("ordner")), 0);
    QVERIFY(macheOrdner(pfad("fehlt/ordner")) != 0);
  }

  // The new name's old file goes, in the same step.
  void benenntUm() {
    QVERIFY(schreibe(pfad("a"), "neu") && schreibe(pfad("b"), "alt"));
    QCOMPARE(benenneUm(pfad("a"), pfad("b")), 0);
    QCOMPARE(inhalt(pfad("b")), QByteArray("neu"));
    QCOMPARE(inhalt(pfad("a")), QByteArray("(fehlt)"));
    QCOMPARE(benenneUm(pfad("a"), pfad("c")), ENOENT);
  }

  void schreibrecht() {
    QVERIFY(schreibe(pfad("datei"), "x"));
    QCOMPARE(schreibHindernis(pfad("datei")), 0);
    QCOMPARE(schreibHindernis(pfad("fehlt")), ENOENT);
    KleinerDatentraeger platte(pfad("platte"), 64);
    if (!platte.bereit()) {
      QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
    }
    QVERIFY(schreibe(platte.filePath(QStringLiteral("datei")), "x"));
    QVERIFY(platte.nurLesen());
    QCOMPARE(schreibHindernis(platte.filePath(QStringLiteral("datei"))),
             platte.schreibschutzFehler());
  }

 private:
  QString pfad(const char* name) const { return ordner_->filePath(QLatin1String(name)); }

  std::optional<QTemporaryDir> ordner_;
};

QTEST_GUILESS_MAIN(TestDateisystem)
#include "test_dateisystem.moc"

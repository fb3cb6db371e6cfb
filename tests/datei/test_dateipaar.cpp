// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "datei/dateipaar.h"
#include "dateihilfe.h"
#include "testsystem.h"

namespace {

QStringList eintraege(const QString& ordner) {
  return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

}  // namespace

// Two files written together: both new, or both as they were.
class TestDateipaar : public QObject {
  Q_OBJECT

 private slots:
  // The first and the second file lie in folders of their own, so that each folder shows
  // what was left in it.
  void init() {
    QVERIFY(ordner_.isValid());
    QVERIFY(QDir(ordner_.path()).mkpath(QStringLiteral("eins")));
    QVERIFY(QDir(ordner_.path()).mkpath(QStringLiteral("zwei")));
    erster_ = ordner_.filePath(QStringLiteral("eins/blatt.pdf"));
    zweiter_ = ordner_.filePath(QStringLiteral("zwei/blatt-loesungen.pdf"));
  }
  void cleanup() {
    unveraenderlich(zweiter_, false);
    QFile::remove(ordner_.filePath(QStringLiteral("zwei")));  // where it is a folder link
    QDir(ordner_.filePath(QStringLiteral("eins"))).removeRecursively();
    QDir(ordner_.filePath(QStringLiteral("zwei"))).removeRecursively();
  }

  void ersetztBeide_data() {
    QTest::addColumn<bool>("alteDa");
    QTest::newRow("neue Namen") << false;
    QTest::newRow("altes Paar") << true;
  }
  void ersetztBeide() {
    QFETCH(bool, alteDa);
    if (alteDa) {
      QVERIFY(schreibe(erster_, "alt 1") && schreibe(zweiter_, "alt 2"));
    }
    Dateipaar paar(erster_, zweiter_);
    QVERIFY2(paar.oeffne(), qPrintable(paar.fehler()));
    paar.erster().write("neu 1");
    paar.zweiter().write("neu 2");
    QVERIFY2(paar.uebernimm(), qPrintable(paar.fehler()));
    QCOMPARE(inhalt(erster_), QByteArray("neu 1"));
    QCOMPARE(inhalt(zweiter_), QByteArray("neu 2"));
    // No temporary file and no copy of the old first file stays behind.
    QCOMPARE(eintraege(ordner_.filePath(QStringLiteral("eins"))), QStringList{"blatt.pdf"});
    QCOMPARE(eintraege(ordner_.filePath(QStringLiteral("zwei"))),
             QStringList{"blatt-loesungen.pdf"});
  }

  // The first file is already in place when the second cannot take its name: the first gets
  // its old content back, or goes again if it was new, also where its name is a symbolic link.
  void zweiteScheitertZuletzt_data() {
    QTest::addColumn<QString>("stoerung");
    QTest::addColumn<bool>("alteDa");
    QTest::addColumn<bool>("ersterAlsVerweis");
    QTest::newRow("zweite Datei wird unveränderlich") << "fest" << true << false;
    QTest::newRow("zweite Datei wird unveränderlich, erster neu") << "fest" << false << false;
    QTest::newRow("zweite Datei wird unveränderlich, erster über Verweis")
        << "fest" << true << true;
    QTest::newRow("zweiter Name wird ein Ordner") << "ordner" << true << false;
  }
  void zweiteScheitertZuletzt() {
    QFETCH(QString, stoerung);
    QFETCH(bool, alteDa);
    QFETCH(bool, ersterAlsVerweis);
    const QString echterErster = ordner_.filePath(QStringLiteral("eins/echt.pdf"));
    if (ersterAlsVerweis) {
      if (const QString ohne = macheVerweis(echterErster, erster_); !ohne.isEmpty()) {
        QSKIP(qPrintable(ohne));
      }
    }
    if (alteDa) {
      QVERIFY(schreibe(erster_, "alt 1"));
    }
    QVERIFY(schreibe(zweiter_, "alt 2"));
    const QStringList vorherEins = eintraege(ordner_.filePath(QStringLiteral("eins")));

    Dateipaar paar(erster_, zweiter_);
    QVERIFY2(paar.oeffne(), qPrintable(paar.fehler()));
    paar.erster().write("neu 1");
    paar.zweiter().write("neu 2");
    const QDir zwei(ordner_.filePath(QStringLiteral("zwei")));
    if (stoerung == u"fest") {
      if (const QString ohne = unveraenderlich(zweiter_, true); !ohne.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("Das Merkmal „unveränderlich“ lässt sich hier nicht "
                                        "setzen: ") +
                         ohne));
      }
    } else {
      QVERIFY(QFile::remove(zweiter_));
      QVERIFY(zwei.mkpath(QStringLiteral("blatt-loesungen.pdf/voll")));
    }

    QVERIFY(!paar.uebernimm());
    QVERIFY2(paar.fehler().contains(zweiter_), qPrintable(paar.fehler()));
    QCOMPARE(eintraege(ordner_.filePath(QStringLiteral("eins"))), vorherEins);
    QCOMPARE(inhalt(erster_), alteDa ? QByteArray("alt 1") : QByteArray("(fehlt)"));
    QCOMPARE(QFileInfo(erster_).isSymLink(), ersterAlsVerweis);
    if (stoerung == u"fest") {
      QCOMPARE(inhalt(zweiter_), QByteArray("alt 2"));
    }
    QCOMPARE(eintraege(zwei.path()), QStringList{"blatt-loesungen.pdf"});
  }

  // Written twice under two names, one file would end as the second document only: the
  // worksheet handed out would be its answer key. Also when neither is there yet.
  void dieselbeDatei_data() {
    QTest::addColumn<bool>("ersterDa");
    QTest::addColumn<bool>("ueberOrdner");  // the second names the first through a folder link
    QTest::newRow("Verweis auf den ersten") << true << false;
    QTest::newRow("Verweis auf den ersten, den es noch nicht gibt") << false << false;
    QTest::newRow("derselbe Name über einen Ordnerverweis, beide neu") << false << true;
  }
  void dieselbeDatei() {
    QFETCH(bool, ersterDa);
    QFETCH(bool, ueberOrdner);
    if (ersterDa) {
      QVERIFY(schreibe(erster_, "alt"));
    }
    QString zweiter = zweiter_;
    if (ueberOrdner) {
      QVERIFY(QDir(ordner_.filePath(QStringLiteral("zwei"))).removeRecursively());
      if (const QString ohne = macheVerweis(ordner_.filePath(QStringLiteral("eins")),
                                            ordner_.filePath(QStringLiteral("zwei")));
          !ohne.isEmpty()) {
        QSKIP(qPrintable(ohne));
      }
      zweiter = ordner_.filePath(QStringLiteral("zwei/blatt.pdf"));
    } else if (const QString ohne = macheVerweis(erster_, zweiter_); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    Dateipaar paar(erster_, zweiter);
    const bool geoeffnet = paar.oeffne();
    QVERIFY(!geoeffnet || paar.uebernimm());
    QVERIFY(!geoeffnet);
    QVERIFY2(paar.fehler().contains(QStringLiteral("dieselbe Datei")), qPrintable(paar.fehler()));
    QCOMPARE(inhalt(erster_), ersterDa ? QByteArray("alt") : QByteArray("(fehlt)"));
    QCOMPARE(eintraege(ordner_.filePath(QStringLiteral("eins"))),
             ersterDa ? QStringList{"blatt.pdf"} : QStringList());
  }

 private:
  QTemporaryDir ordner_;
  QString erster_;
  QString zweiter_;
};

QTEST_GUILESS_MAIN(TestDateipaar)
#include "test_dateipaar.moc"

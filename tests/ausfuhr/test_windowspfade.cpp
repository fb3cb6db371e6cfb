// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "dateihilfe.h"
#include "programmlauf.h"
#include "testsystem.h"

namespace {

// Windows' old limit for a whole path; names beyond it need Qt's long form.
constexpr qsizetype maxPath = 260;
constexpr char alterInhalt[] = "alt\n";

// Folders below `ordner` whose path, with a file name after it, is longer than Windows' old
// limit; made, and returned relative to `ordner` with backslashes.
QString langerOrdner(const QString& ordner) {
  QString teil;
  for (int i = 0; QDir::toNativeSeparators(ordner + u'/' + teil).size() <= maxPath; ++i) {
    teil += QStringLiteral("ein-ordner-mit-einem-recht-langen-namen-%1\\").arg(i);
  }
  teil.chop(1);
  return QDir().mkpath(ordner + u'/' + QDir::fromNativeSeparators(teil)) ? teil : QString();
}

// "%1" as the folder in Windows' own form (C:\…), "%2" with forward slashes (C:/…), "%3" as
// the long folder below it.
QString setzeEin(const QString& muster, const QString& ordner, const QString& lang) {
  return QString(muster)
      .replace(QStringLiteral("%1"), QDir::toNativeSeparators(ordner))
      .replace(QStringLiteral("%2"), QDir::fromNativeSeparators(ordner))
      .replace(QStringLiteral("%3"), lang);
}

}  // namespace

// The teachers' command lines with Windows' own paths, through the console program that cmd.exe
// and PowerShell start: drive letters, backslashes, network and long paths are written or
// refused with a German reason and status 2; a name Windows would change or refuse never
// reaches the disk, and nothing that was there before is lost.
class TestWindowspfade : public QObject {
  Q_OBJECT

 private slots:
  void gueltigeNamen_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    QTest::newRow("Laufwerk und Backslashes") << "--export"
                                              << "%1\\aus.csv"
                                              << "aus.csv";
    QTest::newRow("Laufwerk und Schrägstriche") << "--export"
                                                << "%2/aus.csv"
                                                << "aus.csv";
    QTest::newRow("relativ mit Backslash") << "--export"
                                           << "unter\\aus.csv"
                                           << "unter/aus.csv";
    QTest::newRow("Umlaute und Buchstaben außerhalb der Codepage") << "--export"
                                                                   << "%1\\Übersicht für Łódź.csv"
                                                                   << "Übersicht für Łódź.csv";
    QTest::newRow("länger als MAX_PATH") << "--export"
                                         << "%1\\%3\\aus.csv"
                                         << "%3/aus.csv";
    QTest::newRow("Arbeitsblatt mit Backslashes") << "--arbeitsblatt"
                                                  << "%1\\unter\\blatt.pdf"
                                                  << "unter/blatt.pdf";
  }

  void gueltigeNamen() {
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, datei);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("unter")));
    const QString lang = langerOrdner(ordner.path());
    QVERIFY(!lang.isEmpty());
    const QString argument = setzeEin(name, ordner.path(), lang);
    const Lauf lauf = starte(ordner.path(), {option, argument});
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    QCOMPARE(lauf.fehler, QString());
    // The report names the file as it was given.
    QVERIFY2(lauf.aus.contains(argument), qPrintable(lauf.aus));
    const QString geschrieben =
        ordner.filePath(QDir::fromNativeSeparators(setzeEin(datei, ordner.path(), lang)));
    QVERIFY2(QFileInfo(geschrieben).isFile(), qPrintable(geschrieben));
    QVERIFY(QFileInfo(geschrieben).size() > 0);
  }

  // `grund` is a pattern; every refusal names the file as it was given.
  void falscheNamen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grund");
    const QString verboten = QRegularExpression::escape(
        QStringLiteral("; Windows erlaubt in Dateinamen keines der Zeichen"));
    for (const QChar zeichen : QStringLiteral("<>:\"|?*")) {
      QTest::addRow("%c im Namen", zeichen.toLatin1())
          << QStringLiteral("%1\\a%2b.csv").arg(QStringLiteral("%1"), zeichen)
          << QRegularExpression::escape(QStringLiteral("enthält „%1“").arg(zeichen)) + verboten;
    }
    QTest::newRow("Steuerzeichen") << "%1\\a\tb.csv"
                                   << "enthält ein Steuerzeichen";
    QTest::newRow("Punkt am Ende") << "%1\\alt.csv."
                                   << "endet mit einem Punkt";
    QTest::newRow("Leerzeichen am Ende") << "alt.csv "
                                         << "endet mit einem Punkt oder einem";
    QTest::newRow("Doppelpunkt nach dem Laufwerk") << "%1\\alt.csv:versteckt"
                                                   << "enthält „:“";
    // The folder is missing: said before anything is read, or when the file is opened.
    const QString ordnerFehlt = QStringLiteral("(gibt es nicht|Die Datei oder der Ordner fehlt)");
    QTest::newRow("Netzwerkpfad ohne Server") << "\\\\keinserver\\freigabe\\aus.csv" << ordnerFehlt;
    QTest::newRow("länger als MAX_PATH, Ordner fehlt") << "%1\\%3\\fehlt\\aus.csv" << ordnerFehlt;
    QTest::newRow("Laufwerk ohne Datenträger") << "Q:\\aus.csv" << ordnerFehlt;
  }

  void falscheNamen() {
    QFETCH(QString, name);
    QFETCH(QString, grund);
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(QStringLiteral("alt.csv")), alterInhalt));
    const QString lang = langerOrdner(ordner.path());
    QVERIFY(!lang.isEmpty());
    const QStringList vorher = dateien(ordner.path());
    const QString argument = setzeEin(name, ordner.path(), lang);
    for (const QString& option : {QStringLiteral("--export"), QStringLiteral("--arbeitsblatt"),
                                  QStringLiteral("--moodle")}) {
      const Lauf lauf = starte(ordner.path(), {option, argument, QStringLiteral("--ersetzen")});
      QCOMPARE(lauf.status, 2);
      QCOMPARE(lauf.aus, QString());
      QVERIFY2(lauf.fehler.startsWith(QStringLiteral("prozenttrainer: ") + option + u':'),
               qPrintable(lauf.fehler));
      QVERIFY2(lauf.fehler.contains(QRegularExpression(grund)), qPrintable(lauf.fehler));
      QVERIFY2(lauf.fehler.contains(argument), qPrintable(lauf.fehler));
      QCOMPARE(dateien(ordner.path()), vorher);
      QCOMPARE(inhalt(ordner.filePath(QStringLiteral("alt.csv"))), QByteArray(alterInhalt));
    }
  }

  // A file the teacher protected keeps its bytes, and the refusal says why in German.
  void schreibgeschuetzteDatei() {
    QTemporaryDir ordner;
    const QString alt = ordner.filePath(QStringLiteral("alt.csv"));
    QVERIFY(schreibe(alt, alterInhalt));
    if (const QString nicht = unveraenderlich(alt, true); !nicht.isEmpty()) {
      QSKIP(qPrintable(nicht));
    }
    const Lauf lauf = starte(
        ordner.path(),
        {QStringLiteral("--export"), QDir::toNativeSeparators(alt), QStringLiteral("--ersetzen")});
    QCOMPARE(unveraenderlich(alt, false), QString());
    QCOMPARE(lauf.status, 2);
    QVERIFY2(lauf.fehler.startsWith(QStringLiteral("prozenttrainer: --export: Die Datei")),
             qPrintable(lauf.fehler));
    QCOMPARE(inhalt(alt), QByteArray(alterInhalt));
    QCOMPARE(dateien(ordner.path()), QStringList{QStringLiteral("alt.csv")});
  }

  // The help is German with its umlauts, whichever way it reaches the caller.
  void hilfe() {
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), {QStringLiteral("--help")});
    QCOMPARE(lauf.status, 0);
    QVERIFY2(lauf.aus.contains(QStringLiteral("Ohne Angaben startet das Übungsprogramm.")),
             qPrintable(lauf.aus.left(200)));
    QCOMPARE(lauf.fehler, QString());
  }
};

QTEST_GUILESS_MAIN(TestWindowspfade)
#include "test_windowspfade.moc"

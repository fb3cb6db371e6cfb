// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "datei/anlegen.h"
#include "datei/dateiart.h"
#include "datei/datenordner.h"
#include "datei/schreibrecht.h"
#include "datei/systemfehler.h"
#include "datei/umbenennen.h"
#include "fortschritt/seitenfund.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"
#include "fortschritt/sqlitedatei.h"
#include "fortschritt/walrettung.h"

using namespace speicherintern;

namespace {

std::atomic<int> verbindungen{0};

// Creates the missing folders of `ordner` for their owner alone: they hold what a pupil
// answered. Folders that exist keep their mode.
bool legeOrdnerAn(const QString& ordner) {
  QStringList fehlend;
  for (QString stufe = QDir::cleanPath(ordner); !QFileInfo::exists(stufe);
       stufe = QFileInfo(stufe).path()) {
    if (stufe == QFileInfo(stufe).path()) {
      return false;
    }
    fehlend.prepend(stufe);
  }
  return std::ranges::all_of(fehlend, [](const QString& stufe) { return macheOrdner(stufe) == 0; });
}

// Why the store at `pfad` may not be written (an errno), or 0.
int schreibVerbot(const QString& pfad) {
  return schreibHindernis(pfad);
}

// Reasons a file at the store's path is no store to use; with copies beside it, these two
// mean a store of ours that was damaged.
QString grundBeschaedigt() {
  return QStringLiteral("Sie ist beschädigt.");
}
QString grundUnvollstaendig() {
  return QStringLiteral("Sie ist unvollständig.");
}

// What stands at the store's path in place of a file.
QString keineDatei(Dateiart art) {
  if (art == Dateiart::ordner) {
    return QStringLiteral("An ihrer Stelle steht ein Ordner.");
  }
  if (art == Dateiart::verweis) {
    return QStringLiteral("An ihrer Stelle steht eine Verknüpfung.");
  }
  return QStringLiteral("An ihrer Stelle steht keine Datei, sondern eine Pipe oder ein Gerät.");
}

}  // namespace

QString speicherintern::uebersehenesBeiseite(const QString& pfad) {
  const QFileInfo datei(pfad);
  QStringList beiseite = namenMitAnfang(
      datei.dir(), datei.fileName() + QStringLiteral(".unlesbar-"),
      QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, Qt::CaseInsensitive);
  beiseite.removeIf([](const QString& name) {
    return name.endsWith(QStringLiteral("-wal")) || name.endsWith(QStringLiteral("-shm")) ||
           name.endsWith(QStringLiteral("-journal"));
  });
  // The names hold the date and time, so the last in order is the newest.
  std::ranges::sort(beiseite);
  return beiseite.isEmpty() ? QString() : datei.dir().filePath(beiseite.last());
}

std::optional<bool> Speicher::retteBeschaedigtesLog() {
  // One Speicher of this program after the other: a second one waits here, before it has the
  // file open, and then finds it in use or replaced.
  static QMutex reihe;
  const QMutexLocker inDerReihe(&reihe);
  Logrettung log;
  if (!log.beschaedigt(pfad_)) {
    return std::nullopt;
  }
  QString kopierGrund;
  const bool kopiert = log.kopiere(kopierGrund);
  // Another program's file goes aside with its log as any file that is not ours.
  if (kopiert && !log.vonUns(verbindung_ + QStringLiteral("-log"))) {
    return std::nullopt;
  }
  // The lock keeps every other connection from replaying the damaged log until the file is
  // renamed. Where the system renames no file we hold open, it goes just before: a program that
  // opens the file in that moment holds it open too, and renaming then fails with nothing moved.
  if (!offeneDateiUmbenennbar()) {
    log.gibFrei();
  }
  if (!legeBeiseite(QStringLiteral("Ihr Protokoll der letzten Antworten ist beschädigt."))) {
    return false;
  }
  log.gibFrei();
  if (!legeDateiAn() || !verbinde(false) || !richteEin()) {
    schliesse();
    return false;
  }
  geoeffnet();
  if (!kopiert) {
    return fehler(QStringLiteral("Aus dem beschädigten Protokoll der Fortschrittsdatei ließ sich "
                                 "nichts retten."),
                  kopierGrund);
  }
  const Rettung rettung =
      speicherintern::rette(log.kopie(), verbindung_ + QStringLiteral("-log"), db(), pfad_);
  if (rettung.fehler.isValid()) {
    return fehler(QStringLiteral("Aus der beschädigten Fortschrittsdatei ließ sich nichts retten."),
                  grundVon(rettung.fehler));
  }
  beiseite_->tests = rettung.tests;
  beiseite_->fragen = rettung.fragen;
  QSqlError hinweisFehler;
  if (!log.nenneAblage(db(), beiseite_->ziel, hinweisFehler)) {
    return fehler(QStringLiteral("Der Hinweis auf die gerettete Fortschrittsdatei ließ sich "
                                 "nicht schreiben."),
                  grundVon(hinweisFehler));
  }
  return true;
}

QString Speicher::standardPfad() {
  // The generic folder with our name, not AppDataLocation: that one follows the application
  // and organisation names, which a command-line run or a test may not have set.
  return datenOrdner() + QStringLiteral("/prozenttrainer/fortschritt.sqlite");
}

Speicher::Speicher(QString pfad) : pfad_(std::move(pfad)) {}

Speicher::~Speicher() {
  schliesse();
  if (!verbindung_.isEmpty()) {
    QSqlDatabase::removeDatabase(verbindung_);
  }
}

bool Speicher::fehler(const QString& was, const QString& grund) {
  fehler_ = was + QStringLiteral(" ") + grund;
  grund_ = grund;
  return false;
}

bool Speicher::bereit() {
  fehler_.clear();
  grund_.clear();
  if (rettungNoetig_) {
    return rette(grundBeschaedigt());
  }
  // Another Speicher of this program, or another instance, may have put the file aside and
  // begun a fresh one: what is written now belongs there, not into the file put aside.
  if (offen_ && dateiKennung(pfad_) != kennung_) {
    schliesse();
    nurLesend_ = false;
  }
  return offen_ || oeffne();
}

QString Speicher::sqlGrund(const QSqlError& fehler) {
  // A damaged page met by a read: what can still be read is saved before the next call.
  if (unlesbar(fehler) && !nurLesend_) {
    rettungNoetig_ = true;
  }
  const int code = fehler.nativeErrorCode().toInt() & 0xff;
  gesperrt_ = code == sqliteBusy || code == sqliteLocked;
  return grundVon(fehler);
}

void Speicher::schliesse() {
  if (!verbindung_.isEmpty()) {
    QSqlDatabase::database(verbindung_, false).close();
  }
  offen_ = false;
}

void Speicher::geoeffnet() {
  offen_ = true;
  kennung_ = dateiKennung(pfad_);
}

bool Speicher::legeDateiAn() {
  const QFileInfo datei(pfad_);
  const QString ordner = datei.absolutePath();
  if (!legeOrdnerAn(ordner)) {
    return fehler(
        QStringLiteral("Der Ordner „%1“ für den Fortschritt ließ sich nicht anlegen.").arg(ordner),
        QStringLiteral("Es fehlen die Schreibrechte, oder der Datenträger ist voll."));
  }
  // Nothing but a regular file is ever opened: reading a pipe would wait for ever, and a link
  // could lead anywhere. lstat() follows no link.
  const Dateiart art = dateiArt(pfad_);
  const bool da = art != Dateiart::fehlt;
  if (da && art != Dateiart::gewoehnlich) {
    return legeBeiseite(keineDatei(art)) && legeDateiAn();
  }
  if (!da) {
    // Created here rather than by SQLite so that only its owner can read it; SQLite gives the
    // journal files the same mode.
    const int fehlernummer = macheLeereDatei(pfad_);
    if (fehlernummer != 0 && fehlernummer != EEXIST) {
      return fehler(
          QStringLiteral("Die Fortschrittsdatei „%1“ ließ sich nicht anlegen.").arg(pfad_),
          systemGrund(fehlernummer));
    }
    if (fehlernummer == 0) {
      angelegt_ = true;
    }
  }
  if (verbindung_.isEmpty()) {
    verbindung_ = QStringLiteral("fortschritt-%1").arg(++verbindungen);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung_);
  }
  if (!db().isValid()) {
    return fehler(QStringLiteral("Der Fortschritt lässt sich nicht öffnen."),
                  QStringLiteral("Der SQLite-Treiber von Qt fehlt (Paket libqt6sql6-sqlite)."));
  }
  return true;
}

bool Speicher::verbinde(bool nurLesen) {
  QSqlDatabase verbindung = db();
  verbindung.setDatabaseName(pfad_);
  verbindung.setConnectOptions(
      QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
          .arg(sperrWartezeitMs)
          .arg(nurLesen ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
  if (!verbindung.open()) {
    return fehler(QStringLiteral("Die Fortschrittsdatei „%1“ lässt sich nicht öffnen.").arg(pfad_),
                  grundVon(verbindung.lastError()));
  }
  return true;
}

bool Speicher::oeffne() {
  if (!legeDateiAn()) {
    return false;
  }
  if (const std::optional<bool> gerettet = retteBeschaedigtesLog()) {
    return *gerettet;
  }
  QString grund;
  Befund befund = pruefe(grund);
  if (befund == Befund::fehler) {
    return false;
  }
  // With copies beside it, an empty file this Speicher did not create, or one whose contents
  // are junk, was a store of ours: rebuilt from the copies, not begun afresh beside them.
  if (!sicherungen(pfad_).isEmpty() &&
      ((befund == Befund::neu && !angelegt_) ||
       (befund == Befund::fremd &&
        (grund == grundBeschaedigt() || grund == grundUnvollstaendig())))) {
    if (befund == Befund::neu) {
      grund = QStringLiteral("Sie ist leer.");
    }
    befund = Befund::beschaedigt;
  }
  if (befund == Befund::beschaedigt) {
    return rette(grund);
  }
  if (befund == Befund::fremd && (!legeBeiseite(grund) || !legeDateiAn())) {
    return false;
  }
  // Two instances that set up a new file at the same moment: SQLite may tell the second one
  // "busy" at once, without waiting, while the first switches the file to its log. The setup
  // is tried again for as long as a lock is waited for.
  const QDeadlineTimer frist(sperrWartezeitMs);
  gesperrt_ = false;
  bool eingerichtet = verbinde(false) && richteEin();
  while (!eingerichtet && gesperrt_ && !frist.hasExpired()) {
    schliesse();
    QThread::msleep(neuerVersuchMs);
    gesperrt_ = false;
    eingerichtet = verbinde(false) && richteEin();
  }
  if (!eingerichtet) {
    schliesse();
    return befund == Befund::unsere && oeffneNurLesend();
  }
  geoeffnet();
  return true;
}

bool Speicher::rette(const QString& grund) {
  rettungNoetig_ = false;
  schliesse();
  if (!legeBeiseite(grund)) {
    return false;
  }
  // The fresh store first, with the plain note of the file put aside: if the rows cannot be
  // written (a full disk), that much is told.
  if (!legeDateiAn() || !verbinde(false) || !richteEin()) {
    schliesse();
    return false;
  }
  geoeffnet();
  const Rettung rettung =
      speicherintern::rette(beiseite_->ziel, verbindung_ + QStringLiteral("-alt"), db(), pfad_);
  if (rettung.fehler.isValid()) {
    return fehler(QStringLiteral("Aus der beschädigten Fortschrittsdatei ließ sich nichts retten."),
                  grundVon(rettung.fehler));
  }
  beiseite_->tests = rettung.tests;
  beiseite_->fragen = rettung.fragen;
  return true;
}

bool Speicher::verbindeUnveraenderlich() {
  // A store in WAL mode needs its shared-memory file, which SQLite cannot create in a
  // read-only folder. Read as unchanging instead: nobody can write there either.
  QSqlDatabase verbindung = db();
  verbindung.setDatabaseName(QStringLiteral("file:%1?immutable=1")
                                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                                     QFileInfo(pfad_).absoluteFilePath(), "/"))));
  verbindung.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
  if (!verbindung.open()) {
    return fehler(QStringLiteral("Die Fortschrittsdatei „%1“ lässt sich nicht öffnen.").arg(pfad_),
                  grundVon(verbindung.lastError()));
  }
  return true;
}

bool Speicher::oeffneNurLesend() {
  // Only where the system forbids writing: a lock held too long is no reason to stop keeping
  // answers for the rest of the run.
  const int warum = schreibVerbot(pfad_);
  if (warum == 0) {
    return false;
  }
  const QString schreibFehler = fehler_;
  const QString schreibGrund = grund_;
  const auto lesbar = [this] {
    QSqlQuery abfrage(db());
    return fuehreAus(abfrage, QStringLiteral("SELECT count(*) FROM schueler")) && abfrage.next();
  };
  bool gelesen = verbinde(true) && lesbar();
  if (!gelesen) {
    schliesse();
    gelesen = verbindeUnveraenderlich() && lesbar();
  }
  if (!gelesen) {
    schliesse();
    fehler_ = schreibFehler;
    grund_ = schreibGrund;
    return false;
  }
  // Reading works: the failed setup is told by the note, not as a failure of the call.
  // Reading works: the failed setup is told by the note, not as a failure of the call.
  fehler_.clear();
  grund_.clear();
  geoeffnet();
  nurLesend_ = true;
  nurLesendHinweis_ = QStringLiteral(
                          "Dein Fortschritt lässt sich nur lesen: %1 Neue Antworten werden "
                          "nicht gespeichert.")
                          .arg(systemGrund(warum));
  return true;
}

Speicher::Befund Speicher::pruefe(QString& grund) {
  const QString beschaedigt = grundBeschaedigt();
  const QString nichtUnsere = QStringLiteral("Sie gehört nicht zum Prozenttrainer.");
  // The header first: what is no SQLite file at all is never handed to SQLite.
  // Read through SQLite's file layer: closing a descriptor of our own would drop the locks of
  // every connection of this program on the file (see SqliteDatei).
  SqliteDatei datei;
  int leseFehler = 0;
  QByteArray kopf;
  if (datei.oeffne(pfad_, leseFehler) == 0) {
    kopf = datei.lies(0, kopfLaenge, leseFehler);
  } else if (leseFehler == 0) {
    leseFehler = EIO;
  }
  datei.schliesse();
  // A failed read is no short file: taken for one, a good store would be put aside.
  if (leseFehler != 0) {
    fehler(QStringLiteral("Die Fortschrittsdatei „%1“ lässt sich nicht lesen.").arg(pfad_),
           leseFehler == EACCES ? QStringLiteral("Es fehlen die Leserechte.")
                                : systemGrund(leseFehler));
    return Befund::fehler;
  }
  if (kopf.isEmpty()) {
    return Befund::neu;
  }
  // A store of ours whose first page is damaged still has its rows on the others.
  if (kopf.size() < kopfLaenge || !kopf.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
    grund = beschaedigt;
    return enthaeltUnsereZeilen(pfad_) ? Befund::beschaedigt : Befund::fremd;
  }

  // Then a look through a read-only connection: a writing one would merge another program's
  // journal into its file on closing, and a file to be put aside must stay as it was.
  if (!(schreibVerbot(pfad_) == 0 ? verbinde(true) : verbindeUnveraenderlich())) {
    return Befund::fehler;
  }
  int kennung = 0;
  int version = 0;
  int eintraege = 0;
  int unsere = 0;
  bool heil = true;
  QSqlError sqlFehler;
  {
    QSqlQuery abfrage(db());
    const QString sql =
        QStringLiteral(
            "SELECT (SELECT application_id FROM pragma_application_id), "
            "(SELECT user_version FROM pragma_user_version), "
            "(SELECT count(*) FROM sqlite_master), "
            "(SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('%1'))")
            .arg(tabellen().join(QStringLiteral("', '")));
    if (fuehreAus(abfrage, sql) && abfrage.next()) {
      kennung = intWert(abfrage.value(0));
      version = intWert(abfrage.value(1));
      eintraege = intWert(abfrage.value(2));
      unsere = intWert(abfrage.value(3));
    } else {
      sqlFehler = abfrage.lastError();
    }
    abfrage.finish();
    // A damaged page may lie anywhere; found only when a read reaches it, it would hide every
    // row behind it. The full check, not the quick one: a changed key leaves every page well
    // formed and only the order of the keys tells it, for about a fifth more (6 ms for 20 000
    // questions, docs/performance.md).
    if (!sqlFehler.isValid() && kennung == anwendungsKennung && version >= 1 &&
        version <= schemaVersion && unsere == tabellen().size()) {
      if (!fuehreAus(abfrage, QStringLiteral("PRAGMA integrity_check(1)")) || !abfrage.next() ||
          abfrage.value(0).toString() != QStringLiteral("ok")) {
        heil = false;
      }
    }
  }
  schliesse();
  if (sqlFehler.isValid()) {
    if (unlesbar(sqlFehler)) {
      grund = beschaedigt;
      return qFromBigEndian<qint32>(kopf.constData() + kennungImKopf) == anwendungsKennung ||
                     enthaeltUnsereZeilen(pfad_)
                 ? Befund::beschaedigt
                 : Befund::fremd;
    }
    if ((sqlFehler.nativeErrorCode().toInt() & 0xff) == sqliteReadonly) {
      // A journal of an interrupted write that only a writer may roll back. The header tells
      // whose it is; ours goes to the writing connection, which rolls it back.
      if (qFromBigEndian<qint32>(kopf.constData() + kennungImKopf) == anwendungsKennung) {
        return Befund::unsere;
      }
      grund = nichtUnsere;
      return Befund::fremd;
    }
    fehler(QStringLiteral("Die Fortschrittsdatei „%1“ lässt sich nicht lesen.").arg(pfad_),
           grundVon(sqlFehler));
    return Befund::fehler;
  }
  if (kennung == 0 && version == 0 && eintraege == 0) {
    return Befund::neu;
  }
  if (kennung != anwendungsKennung) {
    grund = nichtUnsere;
  } else if (version > schemaVersion) {
    grund = QStringLiteral("Sie stammt von einer neueren Version des Prozenttrainers.");
  } else if (version < 1 || unsere != tabellen().size()) {
    grund = grundUnvollstaendig();
  } else if (!heil) {
    grund = grundBeschaedigt();
    return Befund::beschaedigt;
  } else {
    return Befund::unsere;
  }
  return Befund::fremd;
}

bool Speicher::legeBeiseite(const QString& grund) {
  schliesse();
  const QString stamm =
      pfad_ + QStringLiteral(".unlesbar-") +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
  QString ziel = stamm;
  for (int n = 2; QFileInfo::exists(ziel) || QFileInfo::exists(ziel + QStringLiteral("-wal"));
       ++n) {
    ziel = stamm + QStringLiteral("-%1").arg(n);
  }
  // rename(2) and nothing else: QFile::rename would copy and delete where renaming fails.
  if (const int fehlernummer = benenneUm(pfad_, ziel); fehlernummer != 0) {
    return fehler(QStringLiteral("Die unlesbare Fortschrittsdatei „%1“ ließ sich nicht "
                                 "beiseitelegen.")
                      .arg(pfad_),
                  systemGrund(fehlernummer));
  }
  // A journal left beside the old file belongs to it; next to a fresh store SQLite would
  // replay it.
  for (const QString& anhang :
       {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
    if (QFileInfo::exists(pfad_ + anhang)) {
      benenneUm(pfad_ + anhang, ziel + anhang);
    }
  }
  beiseite_ = Beiseitegelegt{ziel};
  neuerHinweis_ = QStringLiteral(
                      "Die Datei mit deinem Fortschritt war nicht lesbar. %1 Sie liegt jetzt "
                      "unter „%2“. Dein Fortschritt beginnt von vorn.")
                      .arg(grund, ziel);
  return true;
}

void Speicher::entferneAngelegte() {
  if (!angelegt_) {
    return;
  }
  // Another instance may have begun to use it meanwhile: then it stays.
  if (offen_) {
    QSqlQuery abfrage(db());
    if (!fuehreAus(abfrage, QStringLiteral("SELECT count(*) FROM test")) || !abfrage.next() ||
        intWert(abfrage.value(0)) != 0) {
      return;
    }
  }
  schliesse();
  for (const QString& anhang :
       {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal"), QString()}) {
    QFile::remove(pfad_ + anhang);
  }
  angelegt_ = false;
}

QSqlDatabase Speicher::db() const {
  return QSqlDatabase::database(verbindung_, false);
}

QString Speicher::hinweis() {
  if (!bereit()) {
    return {};
  }
  if (nurLesend_) {
    return std::exchange(nurLesendHinweis_, QString());
  }
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'hinweis'"))) {
    fehler(QStringLiteral("Der Hinweis ließ sich nicht lesen."), grundVon(abfrage.lastError()));
    return {};
  }
  if (!abfrage.next()) {
    return {};
  }
  const QString text = abfrage.value(0).toString();
  abfrage.finish();
  // Given once: if forgetting it fails (a read-only file), it comes again next time, which is
  // better than never.
  if (!fuehreAus(abfrage, QStringLiteral("DELETE FROM einstellung WHERE schluessel = 'hinweis'"))) {
    fehler(QStringLiteral("Der Hinweis ließ sich nicht als gelesen vermerken."),
           grundVon(abfrage.lastError()));
  }
  return text;
}

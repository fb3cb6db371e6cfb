// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "datei/systemfehler.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

namespace {

std::atomic<int> verbindungen{0};

}  // namespace

QString Speicher::standardPfad() {
  // The generic folder with our name, not AppDataLocation: that one follows the application
  // and organisation names, which a command-line run or a test may not have set.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/prozenttrainer/fortschritt.sqlite");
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
  return false;
}

bool Speicher::bereit() {
  fehler_.clear();
  return offen_ || oeffne();
}

void Speicher::schliesse() {
  if (!verbindung_.isEmpty()) {
    QSqlDatabase::database(verbindung_, false).close();
  }
  offen_ = false;
}

bool Speicher::legeDateiAn() {
  const QFileInfo datei(pfad_);
  const QString ordner = datei.absolutePath();
  if (!QDir(ordner).exists() && !QDir().mkpath(ordner)) {
    return fehler(
        QStringLiteral("Der Ordner „%1“ für den Fortschritt ließ sich nicht anlegen.").arg(ordner),
        QStringLiteral("Es fehlen die Schreibrechte, oder der Datenträger ist voll."));
  }
  if (!datei.exists()) {
    // Created here rather than by SQLite so that only its owner can read it; SQLite gives the
    // journal files the same mode.
    const int fd =
        ::open(QFile::encodeName(pfad_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      return fehler(
          QStringLiteral("Die Fortschrittsdatei „%1“ ließ sich nicht anlegen.").arg(pfad_),
          systemGrund(errno));
    }
    if (fd >= 0) {
      ::close(fd);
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
  QString grund;
  const Befund befund = pruefe(grund);
  if (befund == Befund::fehler) {
    return false;
  }
  if (befund == Befund::fremd && (!legeBeiseite(grund) || !legeDateiAn())) {
    return false;
  }
  if (!verbinde(false) || !richteEin()) {
    schliesse();
    return false;
  }
  offen_ = true;
  return true;
}

Speicher::Befund Speicher::pruefe(QString& grund) {
  const QString beschaedigt = QStringLiteral("Sie ist beschädigt.");
  const QString nichtUnsere = QStringLiteral("Sie gehört nicht zum Prozenttrainer.");
  // The header first: what is no SQLite file at all is never handed to SQLite.
  QByteArray kopf(kopfLaenge, '\0');
  qsizetype gelesen = 0;
  const int fd = ::open(QFile::encodeName(pfad_).constData(), O_RDONLY | O_CLOEXEC);
  // A failed read is no short file: taken for one, a good store would be put aside.
  int leseFehler = fd < 0 ? errno : 0;
  while (fd >= 0 && gelesen < kopfLaenge) {
    const ssize_t stueck = ::read(fd, kopf.data() + gelesen, kopfLaenge - gelesen);
    if (stueck < 0 && errno == EINTR) {
      continue;
    }
    if (stueck < 0) {
      leseFehler = errno;
      break;
    }
    if (stueck == 0) {
      break;
    }
    gelesen += stueck;
  }
  if (fd >= 0) {
    ::close(fd);
  }
  if (leseFehler != 0) {
    fehler(QStringLiteral("Die Fortschrittsdatei „%1“ lässt sich nicht lesen.").arg(pfad_),
           leseFehler == EACCES ? QStringLiteral("Es fehlen die Leserechte.")
                                : systemGrund(leseFehler));
    return Befund::fehler;
  }
  kopf.truncate(gelesen);
  if (kopf.isEmpty()) {
    return Befund::neu;
  }
  if (kopf.size() < kopfLaenge || !kopf.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
    grund = beschaedigt;
    return Befund::fremd;
  }

  // Then a look through a read-only connection: a writing one would merge another program's
  // journal into its file on closing, and a file to be put aside must stay as it was.
  if (!verbinde(true)) {
    return Befund::fehler;
  }
  int kennung = 0;
  int version = 0;
  int eintraege = 0;
  int unsere = 0;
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
  }
  schliesse();
  if (sqlFehler.isValid()) {
    if (unlesbar(sqlFehler)) {
      grund = beschaedigt;
      return Befund::fremd;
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
    grund = QStringLiteral("Sie ist unvollständig.");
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
  if (std::rename(QFile::encodeName(pfad_).constData(), QFile::encodeName(ziel).constData()) != 0) {
    return fehler(QStringLiteral("Die unlesbare Fortschrittsdatei „%1“ ließ sich nicht "
                                 "beiseitelegen.")
                      .arg(pfad_),
                  systemGrund(errno));
  }
  // A journal left beside the old file belongs to it; next to a fresh store SQLite would
  // replay it.
  for (const QString& anhang :
       {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
    if (QFileInfo::exists(pfad_ + anhang)) {
      std::rename(QFile::encodeName(pfad_ + anhang).constData(),
                  QFile::encodeName(ziel + anhang).constData());
    }
  }
  neuerHinweis_ = QStringLiteral(
                      "Die Datei mit deinem Fortschritt war nicht lesbar. %1 Sie liegt jetzt "
                      "unter „%2“. Dein Fortschritt beginnt von vorn.")
                      .arg(grund, ziel);
  return true;
}

QSqlDatabase Speicher::db() const {
  return QSqlDatabase::database(verbindung_, false);
}

QString Speicher::hinweis() {
  if (!bereit()) {
    return {};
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

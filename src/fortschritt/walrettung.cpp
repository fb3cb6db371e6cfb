// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cerrno>

#include "datei/lesedatei.h"
#include "datei/schreibrecht.h"
#include "datei/systemfehler.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"
#include "fortschritt/sqlitedatei.h"
#include "fortschritt/walpruefung.h"

using namespace speicherintern;

namespace {

// A larger log is left to SQLite: at 1000 pages between checkpoints ours stays near 4 MiB.
constexpr qint64 groessterLog = 256LL * 1024 * 1024;
constexpr qint64 kopierSchritt = 1024 * 1024;
// In the SQLite header: the schema version a store of ours keeps in user_version.
constexpr qsizetype versionImKopf = 60;

// The store's file opened through SQLite's file layer and locked the way a connection locks it
// before it deletes the log: exclusively, which only works while no connection, of this program
// or another, has the file open (see SqliteDatei).
class Alleinzugriff {
 public:
  bool sperre(const QString& pfad) {
    int systemFehler = 0;
    return datei_.oeffne(pfad, systemFehler, SqliteDatei::Zugriff::sperren) == 0 &&
           datei_.sperreAllein();
  }

  // The whole file, copied into a new file at `ziel`, and its first bytes in `kopf`; why it
  // failed in `grund`.
  bool kopiere(const QString& ziel, QByteArray& kopf, QString& grund) {
    const qint64 laenge = datei_.groesse();
    if (laenge < 0) {
      grund = systemGrund(EIO);
      return false;
    }
    QFile kopie(ziel);
    if (!kopie.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      grund = deutscherGrund(kopie.errorString());
      return false;
    }
    for (qint64 stelle = 0; stelle < laenge;) {
      int systemFehler = 0;
      const QByteArray stueck =
          datei_.lies(stelle, std::min(kopierSchritt, laenge - stelle), systemFehler);
      if (systemFehler != 0 || stueck.isEmpty()) {
        grund = systemGrund(systemFehler != 0 ? systemFehler : EIO);
        return false;
      }
      if (stelle == 0) {
        kopf = stueck.first(std::min<qsizetype>(stueck.size(), kopfLaenge));
      }
      if (kopie.write(stueck) != stueck.size()) {
        grund = deutscherGrund(kopie.errorString());
        return false;
      }
      stelle += stueck.size();
    }
    if (!kopie.flush()) {
      grund = deutscherGrund(kopie.errorString());
      return false;
    }
    return true;
  }

  void gibFrei() { datei_.schliesse(); }

 private:
  SqliteDatei datei_;
};

bool schreibeNeu(const QString& pfad, const QByteArray& bytes, QString& grund) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      datei.write(bytes) != bytes.size() || !datei.flush()) {
    grund = deutscherGrund(datei.errorString());
    return false;
  }
  return true;
}

bool kennungUnsere(int kennung, int version) {
  return kennung == anwendungsKennung && version >= 1 && version <= schemaVersion;
}

// Whether the copy is a store of ours, as its log has it or else its file: page 1 may be the
// damaged one.
bool vonUns(const QString& kopie, const QByteArray& kopf, const QString& verbindung) {
  bool unsere = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
    db.setDatabaseName(kopie);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery abfrage(db);
      unsere =
          fuehreAus(abfrage,
                    QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id), "
                                   "(SELECT user_version FROM pragma_user_version)")) &&
          abfrage.next() && kennungUnsere(intWert(abfrage.value(0)), intWert(abfrage.value(1)));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(verbindung);
  return unsere || (kopf.size() >= kopfLaenge &&
                    kennungUnsere(qFromBigEndian<qint32>(kopf.constData() + kennungImKopf),
                                  qFromBigEndian<qint32>(kopf.constData() + versionImKopf)));
}

}  // namespace

std::optional<bool> Speicher::retteBeschaedigtesLog() {
  // One Speicher of this program after the other: a second one waits here, before it has the
  // file open, and then finds it in use or replaced.
  static QMutex reihe;
  const QMutexLocker inDerReihe(&reihe);
  const QString log = pfad_ + QStringLiteral("-wal");
  // A log in use was checked by whoever opened the store first, and frames are being appended
  // to it. In a folder that cannot be written, nobody can delete the log either.
  Alleinzugriff datei;
  if (!QFileInfo::exists(log) || schreibHindernis(pfad_) != 0 || !datei.sperre(pfad_)) {
    return std::nullopt;
  }
  const Gelesen gelesen = liesBegrenzt(log, groessterLog);
  if (!gelesen.ok() || !pruefeWal(gelesen.daten).beschaedigt) {
    return std::nullopt;
  }

  // What the log still holds is read from a copy: the files put aside stay as they were found.
  QTemporaryDir arbeit(pfad_ + QStringLiteral(".rettung-XXXXXX"));
  const QString kopie = arbeit.filePath(QFileInfo(pfad_).fileName());
  QByteArray kopf;
  QString kopierGrund = arbeit.isValid() ? QString() : deutscherGrund(arbeit.errorString());
  const bool kopiert =
      arbeit.isValid() && datei.kopiere(kopie, kopf, kopierGrund) &&
      schreibeNeu(kopie + QStringLiteral("-wal"), repariereWal(gelesen.daten), kopierGrund);
  // Another program's file goes aside with its log as any file that is not ours.
  if (kopiert && !vonUns(kopie, kopf, verbindung_ + QStringLiteral("-log"))) {
    return std::nullopt;
  }
  if (!legeBeiseite(QStringLiteral("Ihr Protokoll der letzten Antworten ist beschädigt."))) {
    return false;
  }
  datei.gibFrei();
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
      speicherintern::rette(kopie, verbindung_ + QStringLiteral("-log"), db(), pfad_);
  if (rettung.fehler.isValid()) {
    return fehler(QStringLiteral("Aus der beschädigten Fortschrittsdatei ließ sich nichts retten."),
                  grundVon(rettung.fehler));
  }
  beiseite_->tests = rettung.tests;
  beiseite_->fragen = rettung.fragen;

  // The rescue's note names the copy it read; the pupil needs the files put aside, and why.
  QSqlQuery abfrage(db());
  if (fuehreAus(abfrage,
                QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'hinweis'")) &&
      abfrage.next()) {
    QString hinweis = abfrage.value(0).toString();
    abfrage.finish();
    const QString genannt = QStringLiteral("„%1“. ").arg(kopie);
    const qsizetype ende = hinweis.indexOf(genannt);
    hinweis =
        QStringLiteral(
            "Das Protokoll der letzten Antworten in der Datei mit deinem Fortschritt war "
            "beschädigt. Die Datei und ihr Protokoll liegen unverändert unter „%1“ und "
            "„%2“. ")
            .arg(beiseite_->ziel, beiseite_->ziel + QStringLiteral("-wal")) +
        (ende >= 0 ? hinweis.mid(ende + genannt.size()) : hinweis.replace(kopie, beiseite_->ziel));
    if (!fuehreAus(abfrage,
                   QStringLiteral("UPDATE einstellung SET wert = ? WHERE schluessel = 'hinweis'"),
                   {hinweis})) {
      return fehler(QStringLiteral("Der Hinweis auf die gerettete Fortschrittsdatei ließ sich "
                                   "nicht schreiben."),
                    grundVon(abfrage.lastError()));
    }
  }
  return true;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cerrno>

#include "datei/lesedatei.h"
#include "datei/schreibrecht.h"
#include "datei/systemfehler.h"
#include "fortschritt/speicherintern.h"
#include "fortschritt/sqlitedatei.h"
#include "fortschritt/walpruefung.h"
#include "fortschritt/walrettung.h"

using namespace speicherintern;

namespace {

// A larger log is left to SQLite: at 1000 pages between checkpoints ours stays near 4 MiB.
constexpr qint64 groessterLog = 256LL * 1024 * 1024;
constexpr qint64 kopierSchritt = 1024 * 1024;
// In the SQLite header: the schema version a store of ours keeps in user_version.
constexpr qsizetype versionImKopf = 60;

}  // namespace

namespace speicherintern {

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

}  // namespace speicherintern

namespace {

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

namespace speicherintern {

Logrettung::Logrettung() : datei_(std::make_unique<Alleinzugriff>()) {}

Logrettung::~Logrettung() = default;

bool Logrettung::beschaedigt(const QString& pfad) {
  pfad_ = pfad;
  const QString log = pfad + QStringLiteral("-wal");
  // A log in use was checked by whoever opened the store first, and frames are being appended
  // to it. In a folder that cannot be written, nobody can delete the log either.
  if (!QFileInfo::exists(log) || schreibHindernis(pfad) != 0 || !datei_->sperre(pfad)) {
    return false;
  }
  const Gelesen gelesen = liesBegrenzt(log, groessterLog);
  if (!gelesen.ok() || !pruefeWal(gelesen.daten).beschaedigt) {
    return false;
  }
  log_ = gelesen.daten;
  return true;
}

bool Logrettung::kopiere(QString& grund) {
  // What the log still holds is read from a copy: the files put aside stay as they were found.
  arbeit_.emplace(pfad_ + QStringLiteral(".rettung-XXXXXX"));
  kopie_ = arbeit_->filePath(QFileInfo(pfad_).fileName());
  if (!arbeit_->isValid()) {
    grund = deutscherGrund(arbeit_->errorString());
    return false;
  }
  return datei_->kopiere(kopie_, kopf_, grund) &&
         schreibeNeu(kopie_ + QStringLiteral("-wal"), repariereWal(log_), grund);
}

bool Logrettung::vonUns(const QString& verbindung) const {
  return ::vonUns(kopie_, kopf_, verbindung);
}

void Logrettung::gibFrei() {
  datei_->gibFrei();
}

bool Logrettung::nenneAblage(const QSqlDatabase& db, const QString& ziel, QSqlError& fehler) const {
  // The rescue's note names the copy it read; the pupil needs the files put aside, and why.
  QSqlQuery abfrage(db);
  if (!fuehreAus(abfrage,
                 QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'hinweis'")) ||
      !abfrage.next()) {
    return true;
  }
  QString hinweis = abfrage.value(0).toString();
  abfrage.finish();
  const QString genannt = QStringLiteral("„%1“. ").arg(kopie_);
  const qsizetype ende = hinweis.indexOf(genannt);
  hinweis = QStringLiteral(
                "Das Protokoll der letzten Antworten in der Datei mit deinem Fortschritt war "
                "beschädigt. Die Datei und ihr Protokoll liegen unverändert unter „%1“ und "
                "„%2“. ")
                .arg(ziel, ziel + QStringLiteral("-wal")) +
            (ende >= 0 ? hinweis.mid(ende + genannt.size()) : hinweis.replace(kopie_, ziel));
  if (!fuehreAus(abfrage,
                 QStringLiteral("UPDATE einstellung SET wert = ? WHERE schluessel = 'hinweis'"),
                 {hinweis})) {
    fehler = abfrage.lastError();
    return false;
  }
  return true;
}

}  // namespace speicherintern

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/sicherung.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <algorithm>

#include "datei/offenedatei.h"
#include "datei/systemfehler.h"
#include "datei/umbenennen.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

namespace {

// A temporary copy older than this was left by a program that ended while writing it; a younger
// one may be another instance's at work.
constexpr qint64 liegengebliebenNachSekunden = 600;

QString kopieVorne(const QString& pfad) {
  return QFileInfo(pfad).fileName() + QStringLiteral(".kopie-");
}

// The temporary copies' names begin with this, after kopieVorne: never a number.
const QString neuVorne = QStringLiteral("neu-");
// A copy's number, as many digits as a qint64 surely holds.
constexpr qsizetype hoechstensZiffern = 18;

sqlite3* sqliteVon(const QSqlDatabase& db) {
  const QVariant griff = db.driver() != nullptr ? db.driver()->handle() : QVariant();
  if (griff.isValid() && qstrcmp(griff.typeName(), "sqlite3*") == 0) {
    return *static_cast<sqlite3* const*>(griff.constData());
  }
  return nullptr;
}

// SQLite's result in the store's German words.
QString sqliteGrund(sqlite3* verbindung, int code) {
  const QString text =
      verbindung != nullptr ? QString::fromUtf8(sqlite3_errmsg(verbindung)) : QString();
  return grundVon(QSqlError(QString(), text, QSqlError::StatementError, QString::number(code)));
}

// The single text a pragma answers with, or an empty one; SQLite's result in `code`.
QString pragma(sqlite3* verbindung, const char* sql, int& code) {
  sqlite3_stmt* anweisung = nullptr;
  code = sqlite3_prepare_v2(verbindung, sql, -1, &anweisung, nullptr);
  QString wert;
  if (code == SQLITE_OK) {
    code = sqlite3_step(anweisung);
    if (code == SQLITE_ROW) {
      wert = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
    }
    code = code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
  }
  sqlite3_finalize(anweisung);
  return wert;
}

// Copies `quelle` into the empty file `ziel` and leaves it a store without a log, checked and
// closed; if that failed, `grund` says why.
bool kopiere(sqlite3* quelle, const QString& ziel, QString& grund) {
  sqlite3* kopie = nullptr;
  // The name in UTF-8, as Qt's driver hands it to SQLite.
  int code = sqlite3_open_v2(ziel.toUtf8().constData(), &kopie, SQLITE_OPEN_READWRITE, nullptr);
  // Nobody reads the temporary file before it is renamed, and it is synced once before that:
  // SQLite's own journal and syncs of it would only write it twice.
  if (code == SQLITE_OK) {
    pragma(kopie, "PRAGMA journal_mode = OFF", code);
  }
  if (code == SQLITE_OK) {
    pragma(kopie, "PRAGMA synchronous = OFF", code);
  }
  if (code == SQLITE_OK) {
    // One read of the store for the whole copy: every page from the same moment, however many
    // answers another program writes meanwhile.
    sqlite3_backup* sicherung = sqlite3_backup_init(kopie, "main", quelle, "main");
    if (sicherung == nullptr) {
      code = sqlite3_errcode(kopie);
    } else {
      code = sqlite3_backup_step(sicherung, -1);
      const int ende = sqlite3_backup_finish(sicherung);
      code = code == SQLITE_DONE ? ende : code;
    }
  }
  // The pages came with the store's mark of a write-ahead log; a copy is one file by itself.
  if (code == SQLITE_OK) {
    const QString modus = pragma(kopie, "PRAGMA journal_mode = DELETE", code);
    if (code == SQLITE_OK && modus != QStringLiteral("delete")) {
      grund = QStringLiteral("Die Kopie lässt sich nicht ohne Log schreiben.");
      sqlite3_close(kopie);
      return false;
    }
  }
  // A page the disk garbled on the way would make the copy useless just when it is needed.
  if (code == SQLITE_OK) {
    const QString befund = pragma(kopie, "PRAGMA quick_check(1)", code);
    code = code == SQLITE_OK && befund != QStringLiteral("ok") ? SQLITE_CORRUPT : code;
  }
  if (code != SQLITE_OK) {
    grund = sqliteGrund(kopie, code);
    sqlite3_close(kopie);
    return false;
  }
  code = sqlite3_close(kopie);
  if (code != SQLITE_OK) {
    grund = sqliteGrund(nullptr, code);
    return false;
  }
  return true;
}

// Syncs a file no SQLite connection has open; why it failed, or nothing.
QString synchronisiere(const QString& name) {
  QFile datei(name);
  if (!datei.open(QIODevice::ReadWrite)) {
    return deutscherGrund(datei.errorString());
  }
  const int fehlernummer = aufDieFestplatte(datei);
  return fehlernummer == 0 ? QString() : systemGrund(fehlernummer);
}

// Removes all but the `behalten` newest copies, and temporary ones left behind long ago.
void raeumeAuf(const QString& pfad, int behalten) {
  const QStringList kopien = sicherungen(pfad);
  for (qsizetype i = behalten; i < kopien.size(); ++i) {
    QFile::remove(kopien[i]);
  }
  const QDir ordner = QFileInfo(pfad).dir();
  const QDateTime grenze = QDateTime::currentDateTime().addSecs(-liegengebliebenNachSekunden);
  for (const QString& name : namenMitAnfang(ordner, kopieVorne(pfad) + neuVorne,
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    const QFileInfo rest(ordner.filePath(name));
    if (rest.lastModified() < grenze) {
      QFile::remove(rest.filePath());
    }
  }
}

}  // namespace

QStringList speicherintern::sicherungen(const QString& pfad) {
  const QFileInfo datei(pfad);
  const QString vorne = kopieVorne(pfad);
  QList<std::pair<qint64, QString>> gefunden;
  for (const QString& name :
       namenMitAnfang(datei.dir(), vorne, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    const QString nummer = name.mid(vorne.size());
    if (!nummer.isEmpty() && nummer.size() <= hoechstensZiffern &&
        std::ranges::all_of(nummer, [](QChar z) { return z >= u'0' && z <= u'9'; })) {
      gefunden.append({nummer.toLongLong(), datei.dir().filePath(name)});
    }
  }
  std::ranges::sort(gefunden, std::greater<>());
  QStringList kopien;
  for (const auto& [nummer, name] : std::as_const(gefunden)) {
    kopien.append(name);
  }
  return kopien;
}

bool speicherintern::legeSicherungAn(const QSqlDatabase& db, const QString& pfad, int behalten,
                                     QString& grund) {
  sqlite3* quelle = sqliteVon(db);
  if (quelle == nullptr) {
    grund = QStringLiteral("Der Fortschritt ist nicht geöffnet.");
    return false;
  }
  const QString ordner = QFileInfo(pfad).absolutePath() + QLatin1Char('/');
  // Qt makes the temporary file for its owner alone; the rename keeps that.
  QString neu;
  {
    QTemporaryFile vorlage(ordner + kopieVorne(pfad) + neuVorne + QStringLiteral("XXXXXX"));
    vorlage.setAutoRemove(false);
    if (!vorlage.open()) {
      grund = deutscherGrund(vorlage.errorString());
      return false;
    }
    neu = vorlage.fileName();
  }
  const auto entferne = [&neu] {
    for (const QString& anhang :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      QFile::remove(neu + anhang);
    }
  };
  if (!kopiere(quelle, neu, grund)) {
    entferne();
    return false;
  }
  grund = synchronisiere(neu);
  if (!grund.isEmpty()) {
    entferne();
    return false;
  }
  const QStringList kopien = sicherungen(pfad);
  const qint64 nummer =
      kopien.isEmpty() ? 1
                       : kopien.first().mid(kopien.first().lastIndexOf(u'-') + 1).toLongLong() + 1;
  // Under a new name: renaming never replaces a copy.
  if (const int fehlernummer = benenneUm(neu, ordner + kopieVorne(pfad) + QString::number(nummer));
      fehlernummer != 0) {
    grund = systemGrund(fehlernummer);
    entferne();
    return false;
  }
  raeumeAuf(pfad, behalten);
  return true;
}

namespace {

// Every row of `sql` with `spalten` values, or nothing if the read fails.
std::optional<QList<QVariantList>> alleZeilen(const QSqlDatabase& db, const QString& sql,
                                              int spalten) {
  QSqlQuery abfrage(db);
  abfrage.setForwardOnly(true);
  if (!fuehreAus(abfrage, sql)) {
    return std::nullopt;
  }
  QList<QVariantList> zeilen;
  while (abfrage.next()) {
    QVariantList zeile;
    zeile.reserve(spalten);
    for (int i = 0; i < spalten; ++i) {
      zeile.append(abfrage.value(i));
    }
    zeilen.append(std::move(zeile));
  }
  if (abfrage.lastError().isValid()) {
    return std::nullopt;
  }
  return zeilen;
}

std::optional<Sicherungsstand> liesKopie(const QSqlDatabase& db, const QString& kopie) {
  QSqlQuery abfrage(db);
  if (!fuehreAus(abfrage,
                 QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id), "
                                "(SELECT user_version FROM pragma_user_version)")) ||
      !abfrage.next() || intWert(abfrage.value(0)) != anwendungsKennung ||
      intWert(abfrage.value(1)) < 1) {
    return std::nullopt;
  }
  abfrage.finish();
  // The whole check, indexes against their tables too: this copy is all there is.
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA integrity_check(1)")) || !abfrage.next() ||
      abfrage.value(0).toString() != QStringLiteral("ok")) {
    return std::nullopt;
  }
  abfrage.finish();
  const auto hat = [&db](const char* spalte) {
    return QSqlQuery(db).prepare(
        QStringLiteral("SELECT %1 FROM frage LIMIT 0").arg(QLatin1String(spalte)));
  };
  const bool mitTutor = hat("fehlerart, schritte");
  const bool mitPruefsumme = hat("pruefsumme");
  const auto schueler =
      alleZeilen(db, QStringLiteral("SELECT id, name FROM schueler ORDER BY id"), 2);
  const auto tests = alleZeilen(db,
                                QStringLiteral("SELECT id, schueler, beginn, versatz, sekunden, "
                                               "nummer, arten, art FROM test ORDER BY id"),
                                8);
  const auto fragen = alleZeilen(
      db,
      QStringLiteral(
          "SELECT test, nummer, bewertung, daten, %1, %2 FROM frage ORDER BY test, nummer")
          .arg(mitTutor ? QStringLiteral("fehlerart, schritte") : QStringLiteral("'', ''"),
               mitPruefsumme ? QStringLiteral("pruefsumme") : QStringLiteral("NULL")),
      7);
  if (!schueler || !tests || !fragen) {
    return std::nullopt;
  }
  Sicherungsstand stand;
  stand.angelegt = QFileInfo(kopie).lastModified();
  stand.schueler = *schueler;
  stand.tests = *tests;
  // A question changed in the copy since it was written is lost unless the damaged store has
  // it still.
  for (QVariantList zeile : *fragen) {
    if (!mitPruefsumme || pruefsummeStimmt(zeile)) {
      zeile.removeLast();
      stand.fragen.append(std::move(zeile));
    }
  }
  if (fuehreAus(abfrage,
                QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'schueler'")) &&
      abfrage.next()) {
    stand.aktueller = abfrage.value(0);
  }
  return stand;
}

}  // namespace

std::optional<Sicherungsstand> speicherintern::liesSicherung(const QString& pfad,
                                                             const QString& verbindungsName) {
  for (const QString& kopie : sicherungen(pfad)) {
    std::optional<Sicherungsstand> stand;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindungsName);
      db.setDatabaseName(kopie);
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        stand = liesKopie(db, kopie);
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(verbindungsName);
    if (stand) {
      return stand;
    }
  }
  return std::nullopt;
}

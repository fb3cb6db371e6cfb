// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/speicher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "datei/systemfehler.h"
#include "fortschritt/frageformat.h"

namespace {

// PRAGMA application_id, "PtFs": a file of ours is known as ours before any table is read.
constexpr int anwendungsKennung = 0x50744673;
// The SQLite file header, and where in it the application id stands (big-endian).
constexpr qsizetype kopfLaenge = 100;
constexpr qsizetype kennungImKopf = 68;
// A second program instance writing the same file is waited for this long.
constexpr int sperrWartezeitMs = 5000;

// SQLite's primary result codes that call for their own words.
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadonly = 8;
constexpr int sqliteIoerr = 10;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteFull = 13;
constexpr int sqliteCantopen = 14;
constexpr int sqliteConstraint = 19;
constexpr int sqliteNotadb = 26;

const QStringList& tabellen() {
  static const QStringList liste = {QStringLiteral("schueler"), QStringLiteral("einstellung"),
                                    QStringLiteral("test"), QStringLiteral("frage")};
  return liste;
}

QString grundVon(const QSqlError& fehler) {
  switch (fehler.nativeErrorCode().toInt() & 0xff) {
    case sqliteBusy:
    case sqliteLocked:
      return QStringLiteral("Ein anderes Programm hält die Datei zu lange gesperrt.");
    case sqliteReadonly:
      return QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    case sqliteIoerr:
      return QStringLiteral("Beim Lesen oder Schreiben der Datei trat ein Fehler auf.");
    case sqliteCorrupt:
    case sqliteNotadb:
      return QStringLiteral("Die Datei ist beschädigt.");
    case sqliteFull:
      return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case sqliteCantopen:
      return QStringLiteral("Die Datei oder ihr Ordner ist nicht zugänglich.");
    default:
      return QStringLiteral("Datenbankfehler (%1).").arg(fehler.text());
  }
}

bool unlesbar(const QSqlError& fehler) {
  const int code = fehler.nativeErrorCode().toInt() & 0xff;
  return code == sqliteCorrupt || code == sqliteNotadb;
}

// The codes in the file; they must never change meaning.
int bewertungsCode(Bewertung bewertung) {
  switch (bewertung) {
    case Bewertung::offen:
      return 0;
    case Bewertung::richtig:
      return 1;
    case Bewertung::falsch:
      return 2;
    case Bewertung::uebersprungen:
      return 3;
  }
  return 0;
}

Bewertung bewertungAus(int code) {
  switch (code) {
    case 1:
      return Bewertung::richtig;
    case 2:
      return Bewertung::falsch;
    case 3:
      return Bewertung::uebersprungen;
    default:
      return Bewertung::offen;
  }
}

int testartCode(Testart art) {
  switch (art) {
    case Testart::neu:
      return 0;
    case Testart::fehler:
      return 1;
    case Testart::fehlerheft:
      return 2;
    case Testart::gezielt:
      return 3;
  }
  return 0;
}

Testart testartAus(int code) {
  switch (code) {
    case 1:
      return Testart::fehler;
    case 2:
      return Testart::fehlerheft;
    case 3:
      return Testart::gezielt;
    default:
      return Testart::neu;
  }
}

int artenBits(const Aufgabenarten& arten) {
  return (arten.mitPW ? 1 : 0) | (arten.mitGW ? 2 : 0) | (arten.mitPS ? 4 : 0) |
         (arten.mitHT ? 8 : 0) | (arten.nurEinfach ? 16 : 0);
}

Aufgabenarten artenAus(int bits) {
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

// QVariant::toInt() goes through the generic conversion for the 64-bit integers SQLite hands
// over and costs several times toLongLong(); in a loop over 20 000 rows that shows.
int intWert(const QVariant& wert) {
  return static_cast<int>(wert.toLongLong());
}

QDateTime zeitAus(qint64 millisekunden, int versatz) {
  return QDateTime::fromMSecsSinceEpoch(millisekunden, Qt::OffsetFromUTC, versatz);
}

// A value written by hand into the file could be too large for a Real6; it must not throw.
Real6 real6Aus(double wert) {
  try {
    return Real6(wert);
  } catch (const Real6Ueberlauf&) {
    return Real6();
  }
}

// Runs one statement with its values; the reason of a failure is in the query's lastError().
bool fuehreAus(QSqlQuery& abfrage, const QString& sql, const QVariantList& werte = {}) {
  abfrage.setForwardOnly(true);
  if (!abfrage.prepare(sql)) {
    return false;
  }
  for (const QVariant& wert : werte) {
    abfrage.addBindValue(wert);
  }
  return abfrage.exec();
}

bool fuehreAlleAus(QSqlQuery& abfrage, const QStringList& sql) {
  return std::ranges::all_of(
      sql, [&abfrage](const QString& zeile) { return fuehreAus(abfrage, zeile); });
}

// The first schema, a column for everything.
bool versionEins(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  const bool gut = fuehreAlleAus(
      abfrage,
      {
          QStringLiteral(
              "CREATE TABLE schueler (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"),
          QStringLiteral("CREATE TABLE einstellung (schluessel TEXT PRIMARY KEY, wert NOT NULL) "
                         "WITHOUT ROWID"),
          // beginn: milliseconds since 1970 UTC; versatz: seconds ahead of UTC then, so that
          // days and times read as the pupil lived them. arten: the kind boxes as bits.
          QStringLiteral("CREATE TABLE test (id INTEGER PRIMARY KEY, "
                         "schueler INTEGER NOT NULL REFERENCES schueler (id) ON DELETE CASCADE, "
                         "beginn INTEGER NOT NULL, versatz INTEGER NOT NULL, "
                         "sekunden INTEGER NOT NULL, nummer INTEGER NOT NULL, "
                         "arten INTEGER NOT NULL, art INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX test_schueler ON test (schueler)"),
          QStringLiteral("CREATE TABLE frage (id INTEGER PRIMARY KEY, "
                         "test INTEGER NOT NULL REFERENCES test (id) ON DELETE CASCADE, "
                         "nummer INTEGER NOT NULL, typ INTEGER NOT NULL, text TEXT NOT NULL, "
                         "zuege BLOB NOT NULL, soll REAL NOT NULL, antwort TEXT NOT NULL, "
                         "bewertung INTEGER NOT NULL, ms INTEGER NOT NULL, "
                         "zeitpunkt INTEGER NOT NULL, versatz INTEGER NOT NULL, "
                         "UNIQUE (test, nummer))"),
          QStringLiteral("INSERT INTO schueler (name) VALUES ('')"),
          QStringLiteral("INSERT INTO einstellung VALUES ('schueler', last_insert_rowid())"),
      });
  fehler = abfrage.lastError();
  return gut;
}

// Each question in one record (packeFrage) beside its test, number and verdict, clustered by
// test and number. Read through Qt Sql, every column of every row costs about 500
// instructions; with eleven columns, reading 20 000 questions took more than the whole budget
// for opening the progress window. The verdict stays a column for the counts of the test list.
bool versionZwei(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  QSqlQuery schreiben(db);
  const auto misslungen = [&fehler](const QSqlQuery& welche) {
    fehler = welche.lastError();
    return false;
  };
  if (!fuehreAus(abfrage, QStringLiteral(
                              "CREATE TABLE frage2 ("
                              "test INTEGER NOT NULL REFERENCES test (id) ON DELETE CASCADE, "
                              "nummer INTEGER NOT NULL, bewertung INTEGER NOT NULL, "
                              "daten BLOB NOT NULL, PRIMARY KEY (test, nummer)) WITHOUT ROWID")) ||
      !fuehreAus(abfrage,
                 QStringLiteral("SELECT test, nummer, typ, text, zuege, soll, antwort, bewertung, "
                                "ms, zeitpunkt, versatz FROM frage")) ||
      !schreiben.prepare(QStringLiteral("INSERT INTO frage2 VALUES (?, ?, ?, ?)"))) {
    return misslungen(abfrage.lastError().isValid() ? abfrage : schreiben);
  }
  // SQL cannot build the record: every question is read and written anew.
  while (abfrage.next()) {
    Eintrag eintrag;
    eintrag.typ = intWert(abfrage.value(2));
    eintrag.frage = abfrage.value(3).toString();
    eintrag.zuege = entpackeZuege(abfrage.value(4).toByteArray()).value_or(Zuege{});
    eintrag.sollWert = real6Aus(abfrage.value(5).toDouble());
    eintrag.antwort = abfrage.value(6).toString();
    eintrag.millisekunden = abfrage.value(8).toLongLong();
    const QDateTime zeitpunkt = zeitAus(abfrage.value(9).toLongLong(), intWert(abfrage.value(10)));
    schreiben.addBindValue(abfrage.value(0));
    schreiben.addBindValue(abfrage.value(1));
    schreiben.addBindValue(abfrage.value(7));
    schreiben.addBindValue(packeFrage(eintrag, zeitpunkt));
    if (!schreiben.exec()) {
      return misslungen(schreiben);
    }
  }
  if (abfrage.lastError().isValid()) {
    return misslungen(abfrage);
  }
  abfrage.finish();
  if (!fuehreAlleAus(abfrage, {QStringLiteral("DROP TABLE frage"),
                               QStringLiteral("ALTER TABLE frage2 RENAME TO frage")})) {
    return misslungen(abfrage);
  }
  return true;
}

// The schema, one step per version: step i takes a store of version i to version i + 1, so a
// file of any older version is brought up to date one step at a time, all steps and the
// version they reach in one transaction.
using Schritt = bool (*)(const QSqlDatabase& db, QSqlError& fehler);
constexpr std::array<Schritt, 2> schritte = {versionEins, versionZwei};
constexpr int schemaVersion = static_cast<int>(schritte.size());

// BEGIN IMMEDIATE takes the write lock at once, so that a check and the write after it see the
// same file even with a second program instance writing.
class Transaktion {
 public:
  explicit Transaktion(const QSqlDatabase& db) : db_(db) {}
  ~Transaktion() {
    if (offen_) {
      QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
  }
  Transaktion(const Transaktion&) = delete;
  Transaktion& operator=(const Transaktion&) = delete;

  bool beginne(QSqlError& fehler) {
    return schritt(QStringLiteral("BEGIN IMMEDIATE"), true, fehler);
  }
  bool schliesseAb(QSqlError& fehler) { return schritt(QStringLiteral("COMMIT"), false, fehler); }

 private:
  bool schritt(const QString& sql, bool offenDanach, QSqlError& fehler) {
    QSqlQuery abfrage(db_);
    if (!abfrage.exec(sql)) {
      fehler = abfrage.lastError();
      return false;
    }
    offen_ = offenDanach;
    return true;
  }

  QSqlDatabase db_;
  bool offen_ = false;
};

std::atomic<int> verbindungen{0};

}  // namespace

QString testartName(Testart art) {
  switch (art) {
    case Testart::neu:
      return QStringLiteral("neu");
    case Testart::fehler:
      return QStringLiteral("fehler");
    case Testart::fehlerheft:
      return QStringLiteral("fehlerheft");
    case Testart::gezielt:
      return QStringLiteral("gezielt");
  }
  return {};
}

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

bool Speicher::richteEin() {
  const QSqlDatabase db = QSqlDatabase::database(verbindung_, false);
  const QString was =
      QStringLiteral("Die Fortschrittsdatei „%1“ ließ sich nicht einrichten.").arg(pfad_);
  QSqlQuery abfrage(db);
  // WAL: a writer never blocks the readers, and a killed program loses no committed question.
  // With WAL, synchronous=NORMAL syncs only at checkpoints: a power cut may lose the last
  // questions but never damages the file, and a question costs no fsync of its own.
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA journal_mode = WAL")) || !abfrage.next()) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (abfrage.value(0).toString() != QStringLiteral("wal")) {
    return fehler(was, QStringLiteral("Der Datenträger erlaubt kein Write-Ahead-Log."));
  }
  abfrage.finish();
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA synchronous = NORMAL")) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA foreign_keys = ON")) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (intWert(abfrage.value(0)) == schemaVersion && neuerHinweis_.isEmpty()) {
    return true;
  }
  abfrage.finish();

  Transaktion transaktion(db);
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    return fehler(was, grundVon(sqlFehler));
  }
  // Asked again under the lock: another instance may have set the file up meanwhile.
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  const int version = intWert(abfrage.value(0));
  abfrage.finish();
  if (version > schemaVersion) {
    // Only reached past the check in pruefe() by a file whose header was not yet up to date;
    // a newer program's store is never marked down.
    return fehler(was, QStringLiteral("Sie stammt von einer neueren Version des Prozenttrainers."));
  }
  for (int schritt = version; schritt < schemaVersion; ++schritt) {
    if (!schritte[schritt](db, sqlFehler)) {
      return fehler(was, grundVon(sqlFehler));
    }
  }
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA application_id = %1").arg(anwendungsKennung))) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (!neuerHinweis_.isEmpty() &&
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung VALUES ('hinweis', ?)"),
                 {neuerHinweis_})) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (!transaktion.schliesseAb(sqlFehler)) {
    return fehler(was, grundVon(sqlFehler));
  }
  neuerHinweis_.clear();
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

QList<Schueler> Speicher::schueler() {
  QList<Schueler> liste;
  if (!bereit()) {
    return liste;
  }
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage, QStringLiteral("SELECT id, name FROM schueler ORDER BY id"))) {
    fehler(QStringLiteral("Die Schüler ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return liste;
  }
  while (abfrage.next()) {
    liste.append({intWert(abfrage.value(0)), abfrage.value(1).toString()});
  }
  if (abfrage.lastError().isValid()) {
    fehler(QStringLiteral("Die Schüler ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return {};
  }
  return liste;
}

std::optional<int> Speicher::legeSchuelerAn(const QString& name) {
  if (!bereit()) {
    return std::nullopt;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht anlegen.");
  const QString bereinigt = name.simplified();
  if (bereinigt.isEmpty()) {
    fehler(was, QStringLiteral("Der Name ist leer."));
    return std::nullopt;
  }
  Transaktion transaktion(db());
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    fehler(was, grundVon(sqlFehler));
    return std::nullopt;
  }
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage, QStringLiteral("SELECT name FROM schueler"))) {
    fehler(was, grundVon(abfrage.lastError()));
    return std::nullopt;
  }
  while (abfrage.next()) {
    if (abfrage.value(0).toString().compare(bereinigt, Qt::CaseInsensitive) == 0) {
      fehler(was, QStringLiteral("Es gibt schon einen Schüler namens „%1“.")
                      .arg(abfrage.value(0).toString()));
      return std::nullopt;
    }
  }
  if (abfrage.lastError().isValid()) {
    fehler(was, grundVon(abfrage.lastError()));
    return std::nullopt;
  }
  abfrage.finish();
  if (!fuehreAus(abfrage, QStringLiteral("INSERT INTO schueler (name) VALUES (?)"), {bereinigt})) {
    fehler(was, grundVon(abfrage.lastError()));
    return std::nullopt;
  }
  const int id = intWert(abfrage.lastInsertId());
  if (!transaktion.schliesseAb(sqlFehler)) {
    fehler(was, grundVon(sqlFehler));
    return std::nullopt;
  }
  return id;
}

int Speicher::aktuellerSchueler() {
  if (!bereit()) {
    return 0;
  }
  // The remembered one if it still exists, else the first: another instance may have
  // removed it.
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage, QStringLiteral("SELECT COALESCE((SELECT s.id FROM schueler s, "
                                         "einstellung e WHERE e.schluessel = 'schueler' AND "
                                         "s.id = e.wert), (SELECT min(id) FROM schueler), 0)")) ||
      !abfrage.next()) {
    fehler(QStringLiteral("Der aktuelle Schüler ließ sich nicht lesen."),
           grundVon(abfrage.lastError()));
    return 0;
  }
  return intWert(abfrage.value(0));
}

bool Speicher::waehleSchueler(int schuelerId) {
  if (!bereit()) {
    return false;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht wählen.");
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung SELECT 'schueler', id "
                                "FROM schueler WHERE id = ?"),
                 {schuelerId})) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  return true;
}

bool Speicher::loescheSchueler(int schuelerId) {
  if (!bereit()) {
    return false;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht löschen.");
  Transaktion transaktion(db());
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    return fehler(was, grundVon(sqlFehler));
  }
  QSqlQuery abfrage(db());
  // The tests and their questions go with the pupil (ON DELETE CASCADE).
  if (!fuehreAus(abfrage, QStringLiteral("DELETE FROM schueler WHERE id = ?"), {schuelerId})) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  if (!fuehreAus(abfrage, QStringLiteral("INSERT INTO schueler (name) SELECT '' WHERE NOT "
                                         "EXISTS (SELECT 1 FROM schueler)")) ||
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung SELECT "
                                "'schueler', (SELECT min(id) FROM schueler) WHERE NOT EXISTS "
                                "(SELECT 1 FROM schueler s, einstellung e WHERE "
                                "e.schluessel = 'schueler' AND s.id = e.wert)"))) {
    return fehler(was, grundVon(abfrage.lastError()));
  }
  if (!transaktion.schliesseAb(sqlFehler)) {
    return fehler(was, grundVon(sqlFehler));
  }
  return true;
}

int Speicher::beginneTest(const Testkopf& kopf) {
  const int schueler = aktuellerSchueler();
  if (schueler == 0) {
    return 0;
  }
  const QDateTime beginn = kopf.beginn.isValid() ? kopf.beginn : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("INSERT INTO test (schueler, beginn, versatz, sekunden, nummer, "
                                "arten, art) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {schueler, beginn.toMSecsSinceEpoch(), beginn.offsetFromUtc(), kopf.sekunden,
                  kopf.testNummer, artenBits(kopf.arten), testartCode(kopf.art)})) {
    fehler(QStringLiteral("Der Test ließ sich nicht speichern."), grundVon(abfrage.lastError()));
    return 0;
  }
  return intWert(abfrage.lastInsertId());
}

bool Speicher::speichereFrage(int testId, const Eintrag& eintrag, const QDateTime& zeitpunkt) {
  if (!bereit()) {
    return false;
  }
  const QDateTime wann = zeitpunkt.isValid() ? zeitpunkt : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
  // One statement, so one transaction of its own.
  const bool geschrieben = fuehreAus(
      abfrage,
      QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (test, nummer) DO UPDATE SET bewertung = excluded.bewertung, "
                     "daten = excluded.daten"),
      {testId, eintrag.nummer, bewertungsCode(eintrag.bewertung), packeFrage(eintrag, wann)});
  if (!geschrieben) {
    const QSqlError sqlFehler = abfrage.lastError();
    return fehler(QStringLiteral("Die Frage %1 ließ sich nicht speichern.").arg(eintrag.nummer),
                  (sqlFehler.nativeErrorCode().toInt() & 0xff) == sqliteConstraint
                      ? QStringLiteral("Den Test %1 gibt es nicht.").arg(testId)
                      : grundVon(sqlFehler));
  }
  return true;
}

QList<Testuebersicht> Speicher::tests(int schuelerId) {
  QList<Testuebersicht> liste;
  if (!bereit()) {
    return liste;
  }
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("SELECT t.id, t.beginn, t.versatz, t.sekunden, t.nummer, "
                                "t.arten, t.art, count(CASE WHEN f.bewertung = %1 THEN 1 END), "
                                "count(CASE WHEN f.bewertung <> %2 THEN 1 END) FROM test t LEFT "
                                "JOIN frage f ON f.test = t.id WHERE t.schueler = ? GROUP BY "
                                "t.id ORDER BY t.beginn DESC, t.id DESC")
                     .arg(bewertungsCode(Bewertung::richtig))
                     .arg(bewertungsCode(Bewertung::offen)),
                 {schuelerId})) {
    fehler(QStringLiteral("Die Tests ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return liste;
  }
  while (abfrage.next()) {
    Testuebersicht test;
    test.id = intWert(abfrage.value(0));
    test.beginn = zeitAus(abfrage.value(1).toLongLong(), intWert(abfrage.value(2)));
    test.sekunden = intWert(abfrage.value(3));
    test.testNummer = intWert(abfrage.value(4));
    test.arten = artenAus(intWert(abfrage.value(5)));
    test.art = testartAus(intWert(abfrage.value(6)));
    test.richtig = intWert(abfrage.value(7));
    test.gezaehlt = intWert(abfrage.value(8));
    liste.append(test);
  }
  if (abfrage.lastError().isValid()) {
    fehler(QStringLiteral("Die Tests ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return {};
  }
  return liste;
}

Testprotokoll Speicher::protokoll(int testId) {
  Testprotokoll protokoll;
  if (!bereit()) {
    return protokoll;
  }
  const QString was = QStringLiteral("Der Test ließ sich nicht lesen.");
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage, QStringLiteral("SELECT sekunden, nummer FROM test WHERE id = ?"),
                 {testId})) {
    fehler(was, grundVon(abfrage.lastError()));
    return protokoll;
  }
  if (!abfrage.next()) {
    fehler(was, QStringLiteral("Den Test %1 gibt es nicht.").arg(testId));
    return protokoll;
  }
  const int sekunden = intWert(abfrage.value(0));
  const int nummer = intWert(abfrage.value(1));
  abfrage.finish();
  if (!fuehreAus(abfrage,
                 QStringLiteral(
                     "SELECT nummer, bewertung, daten FROM frage WHERE test = ? ORDER BY nummer"),
                 {testId})) {
    fehler(was, grundVon(abfrage.lastError()));
    return protokoll;
  }
  protokoll.testSekunden = sekunden;
  protokoll.testNummer = nummer;
  protokoll.vorbei = true;  // whatever ended it, a stored test runs no more
  int beschaedigt = 0;
  while (abfrage.next()) {
    Antwort gelesen;
    if (!entpackeFrage(abfrage.value(2).toByteArray(), gelesen)) {
      ++beschaedigt;
      continue;
    }
    Eintrag eintrag = gelesen.alsEintrag();
    eintrag.nummer = intWert(abfrage.value(0));
    eintrag.bewertung = bewertungAus(intWert(abfrage.value(1)));
    eintrag.antwort = gelesen.antwort;
    eintrag.millisekunden = gelesen.millisekunden;
    // Only a question on screen when the time ran out is kept open.
    protokoll.zeitAbgelaufen = protokoll.zeitAbgelaufen || !eintrag.gezaehlt();
    protokoll.eintraege.append(eintrag);
  }
  if (abfrage.lastError().isValid()) {
    fehler(was, grundVon(abfrage.lastError()));
    return {};
  }
  meldeBeschaedigte(beschaedigt);
  return protokoll;
}

QList<Antwort> Speicher::antworten(int schuelerId) {
  QList<Antwort> liste;
  if (!bereit()) {
    return liste;
  }
  // In the table's order, by test and number: the order the verdicts fell in, unless two
  // program instances ran tests at once or the clock was set back. Sorting the few that are
  // out of place here costs far less than sorting whole rows in SQL.
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("SELECT f.test, f.nummer, f.bewertung, f.daten FROM test t "
                                "JOIN frage f ON f.test = t.id WHERE t.schueler = ? "
                                "ORDER BY t.id, f.nummer"),
                 {schuelerId})) {
    fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return liste;
  }
  int beschaedigt = 0;
  while (abfrage.next()) {
    Antwort antwort;
    if (!entpackeFrage(abfrage.value(3).toByteArray(), antwort)) {
      ++beschaedigt;
      continue;
    }
    antwort.testId = intWert(abfrage.value(0));
    antwort.nummer = intWert(abfrage.value(1));
    antwort.bewertung = bewertungAus(intWert(abfrage.value(2)));
    liste.append(std::move(antwort));
  }
  if (abfrage.lastError().isValid()) {
    fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."), grundVon(abfrage.lastError()));
    return {};
  }
  const auto zeit = [](const Antwort& antwort) { return antwort.zeitpunkt.toMSecsSinceEpoch(); };
  if (!std::ranges::is_sorted(liste, {}, zeit)) {
    std::ranges::stable_sort(liste, {}, zeit);
  }
  meldeBeschaedigte(beschaedigt);
  return liste;
}

void Speicher::meldeBeschaedigte(int anzahl) {
  if (anzahl == 1) {
    fehler(QStringLiteral("Eine gespeicherte Frage ließ sich nicht lesen und fehlt."),
           QStringLiteral("Die Datei ist an dieser Stelle beschädigt."));
  } else if (anzahl > 1) {
    fehler(QStringLiteral("%1 gespeicherte Fragen ließen sich nicht lesen und fehlen.").arg(anzahl),
           QStringLiteral("Die Datei ist an diesen Stellen beschädigt."));
  }
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;
class QSqlError;

#include "datei/dateikennung.h"
#include "datei/testsperre.h"
#include "fortschritt/antwort.h"
#include "generation/aufgabenarten.h"
#include "protokoll/testprotokoll.h"

// "neu", "fehler", "fehlerheft", "gezielt".
QString testartName(Testart art);

struct Schueler {
  int id = 0;
  QString name;  // empty for the unnamed pupil the store begins with
};

// What is known of a test when its first question is on screen.
struct Testkopf {
  QDateTime beginn;
  int sekunden = 0;    // the test length
  int testNummer = 0;  // 0: drawn from the clock
  Aufgabenarten arten;
  Testart art = Testart::neu;
};

// One line of the list of a pupil's tests.
struct Testuebersicht {
  int id = 0;
  QDateTime beginn;
  int sekunden = 0;
  int testNummer = 0;
  Aufgabenarten arten;
  Testart art = Testart::neu;
};

// A file the store could not use and renamed aside (see Speicher), with what was saved from it
// into the fresh store: nothing unless it was a damaged store of ours.
struct Beiseitegelegt {
  QString ziel;  // where it lies now
  int tests = 0;
  int fragen = 0;
};

// The pupils' progress in one SQLite file: every test and every question as its verdict falls,
// so that nothing is lost when the window closes or the program is killed.
//
// The file is opened on first use, not before, and created with its folder if missing (both
// readable by their owner only). What stands at the path and is no store of ours (another
// program's database, a file written by a newer version of this program, or no regular file at
// all: a folder, a link, a pipe) is neither overwritten, opened nor deleted: it is renamed aside
// with the date and time in its name, a fresh store begins, and hinweis() tells the pupil once
// where the old file went. A store of ours found damaged (by a quick check on opening, or by a
// read that fails) is put aside the same way, and every row that can still be read goes into
// the fresh store; the note says how much was saved and how much was lost. A store that can be
// read but not written (a read-only folder or disk) is opened for reading, and the note says
// that new answers are not kept and why.
//
// Nothing throws. A call that fails returns false, 0, nothing or an empty list, and
// letzterFehler() says why in German; every public call starts by clearing it. Each question is
// written in its own transaction; two program instances may write the same file at once (they
// wait for each other up to five seconds). One Speicher belongs to the thread that uses it.
class Speicher {
 public:
  // $XDG_DATA_HOME/prozenttrainer/fortschritt.sqlite, or where the platform keeps such data.
  static QString standardPfad();

  explicit Speicher(QString pfad = standardPfad());
  ~Speicher();
  Speicher(const Speicher&) = delete;
  Speicher& operator=(const Speicher&) = delete;

  const QString& pfad() const { return pfad_; }
  const QString& letzterFehler() const { return fehler_; }
  // Only the reason of the last failure, without what failed ("Auf dem Datenträger ist kein
  // Platz mehr."): for a note that counts many failures of the same kind.
  const QString& letzterGrund() const { return grund_; }

  // The note once an unreadable file was put aside: given once, then forgotten, even across
  // program runs. Empty if there is none.
  QString hinweis();
  // The file put aside by this Speicher, if any.
  const std::optional<Beiseitegelegt>& beiseitegelegt() const { return beiseite_; }
  // Whether the store was opened for reading only; writing calls then fail.
  bool nurLesend() const { return nurLesend_; }
  // Closes the store and removes the file if this Speicher created it, for a command that
  // failed and should leave nothing behind. A file put aside stays where it went; the next
  // fresh store tells of it.
  void entferneAngelegte();
  // Copies the store beside itself as it is now (sicherung.h), so that a store damaged later is
  // rebuilt from the copy and what can still be read; the log goes into the file first. The
  // copies before stay if it fails; with `nurDiese`, they go once this one is made. Nothing to
  // do for a store opened for reading.
  bool sichere(bool nurDiese = false);

  // All pupils, in the order they were added.
  QList<Schueler> schueler();
  // A new pupil; the name is trimmed and must be non-empty and differ from every other
  // pupil's (ignoring case). Its id, or nothing.
  std::optional<int> legeSchuelerAn(const QString& name);
  // The pupil whose tests are kept, remembered in the store; 0 if the store cannot be read.
  int aktuellerSchueler();
  bool waehleSchueler(int schuelerId);
  // Removes the pupil with all tests and questions. If the current pupil goes, the first one
  // left becomes current; the last one gone, a new unnamed pupil takes its place. Refused while
  // another program instance runs a test of the pupil: its answers would have nowhere to go.
  bool loescheSchueler(int schuelerId);

  // A test of the current pupil begins. Its id (> 0), or 0. An invalid time stands for now.
  // Until beendeTest(), the next test or the end of this Speicher, other program instances
  // see that the pupil's test runs.
  int beginneTest(const Testkopf& kopf);
  void beendeTest() { testSperre_.loese(); }
  // Keeps one question of the test, `zeitpunkt` being when its verdict fell. A question of the
  // same number in the same test is replaced (one first kept open, then judged).
  bool speichereFrage(int testId, const Eintrag& eintrag, const QDateTime& zeitpunkt);
  // Keeps the steps right at the first try ("3/4") of a question of a past test worked through
  // step by step in its review; its verdict and its time stay. False if the question is not
  // kept, is damaged (it is then put aside, as antworten() does) or the store cannot be written.
  bool speichereSchritte(int testId, int nummer, const QString& schritte);

  // The pupil's tests, the newest first. How each went comes from its answers
  // (ergebnisJeTest): counting them here again would read every answer a second time.
  QList<Testuebersicht> tests(int schuelerId);
  // A past test as the drill recorded it, over (vorbei), so that the review can show it and
  // draw every worked solution again (spieleNach). zeitAbgelaufen is set if a question was left
  // open. An empty record if the test is unknown (letzterFehler() says so) or cannot be read.
  Testprotokoll protokoll(int testId);
  // Every question the pupil was asked, oldest first: the input of the levels, the plot, the
  // Fehlerheft and the export.
  //
  // Here and in protokoll(), a question damaged in the file (a byte changed, so that it no
  // longer matches the checksum written with it) is never handed out as an answer: it is moved
  // into a table of its own, the rest comes back, and letzterFehler() names it.
  QList<Antwort> antworten(int schuelerId, Lesart lesart = Lesart::ganz);

 private:
  // What a file turned out to be: a store of ours, a new empty file, one to put aside, or one
  // that could not be read at all (no permission, locked): that one stays as it is.
  enum class Befund { unsere, neu, fremd, beschaedigt, fehler };

  bool bereit();
  bool oeffne();
  bool legeDateiAn();
  bool verbinde(bool nurLesen);
  Befund pruefe(QString& grund);
  bool richteEin();
  bool legeBeiseite(const QString& grund);
  bool oeffneNurLesend();
  bool verbindeUnveraenderlich();
  bool rette(const QString& grund);
  // A log whose frames break off with sound ones behind them (walpruefung.h): the store goes
  // aside with it as it is, what the log still holds is saved into a fresh store, and whether
  // that worked comes back. Nothing if the log is sound, in use, or not to be put aside.
  std::optional<bool> retteBeschaedigtesLog();
  QString sqlGrund(const QSqlError& fehler);
  // Runs a read; if it found the file damaged, once more on the rescued store.
  // Also once more if a damaged question was taken from a copy meanwhile: the message of the
  // first read stays.
  template <typename Lesen>
  auto mitRettung(Lesen lesen) {
    wiederhergestellt_ = 0;
    auto ergebnis = lesen();
    if (rettungNoetig_ && rette(QStringLiteral("Sie ist beschädigt."))) {
      ergebnis = lesen();
    } else if (wiederhergestellt_ > 0) {
      const QString meldung = fehler_;
      const QString grund = grund_;
      ergebnis = lesen();
      if (fehler_.isEmpty()) {
        fehler_ = meldung;
        grund_ = grund;
      }
    }
    return ergebnis;
  }
  void schliesse();
  void geoeffnet();
  bool fehler(const QString& was, const QString& grund);
  // A question a read found damaged: it does not match its checksum, or its record is no
  // record (fragenbeiseite.cpp).
  struct Fragestelle {
    int test = 0;
    int nummer = 0;
  };
  // Moves them out of the questions into the table beiseite, each only if it is still damaged
  // once the file is locked for writing; how many went. None in a store opened for reading.
  int legeFragenBeiseite(const QList<Fragestelle>& stellen);
  // Moves them aside and names them in letzterFehler().
  void meldeBeschaedigte(const QList<Fragestelle>& stellen);
  QSqlDatabase db() const;
  QString sperrPfad(int schuelerId) const;

  QString pfad_;
  QString verbindung_;
  QString fehler_;
  QString grund_;
  QString neuerHinweis_;
  QString nurLesendHinweis_;
  std::optional<Beiseitegelegt> beiseite_;
  std::optional<Dateikennung> kennung_;  // of the file the connection has open
  Testsperre testSperre_;                // of the pupil whose test this Speicher began last
  bool offen_ = false;
  bool angelegt_ = false;      // the file was created by this Speicher
  int wiederhergestellt_ = 0;  // damaged questions the last read took from a copy
  QDateTime kopieVom_;         // when that copy was made
  bool nurLesend_ = false;
  bool rettungNoetig_ = false;
  bool gesperrt_ = false;  // the last failure was a lock another connection held
};

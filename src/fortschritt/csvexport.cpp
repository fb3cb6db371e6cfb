// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/csvexport.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "datei/sicheredatei.h"
#include "fortschritt/speicher.h"
#include "generation/antworttext.h"
#include "protokoll/zusammenfassung.h"
#include "sheet/realtext.h"

namespace {

// The semicolon leaves the comma free for decimals such as "12,5" in the seconds column.
const QString trenner = QStringLiteral(";");
const QString zeilenende = QStringLiteral("\r\n");

struct Zeile {
  qint64 zeitpunkt = 0;  // for the order across pupils
  QString text;
};

// Local time plus its distance from UTC. The sign is taken from the offset itself and the digits
// from its absolute value: at -1800 seconds the whole hours are 0 and would lose the minus, here
// it gives "-00:30".
QString zeitText(const QDateTime& zeit) {
  const int versatz = zeit.offsetFromUtc();
  const int minuten = std::abs(versatz) / 60;
  return zeit.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
         (versatz < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
         QStringLiteral("%1:%2")
             .arg(minuten / 60, 2, 10, QLatin1Char('0'))
             .arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

// Tenths rounded half up in whole numbers: a double would round 12.45 down.
QString sekundenText(qint64 millisekunden) {
  // A negative value, the default in Antwort, means no time was kept; the cell stays empty instead
  // of showing 0.
  if (millisekunden < 0) {
    return {};
  }
  // 12450 ms become 125 tenths and so "12,5"; 12449 ms become 124 and "12,4".
  const qint64 zehntel = (millisekunden + 50) / 100;
  return QStringLiteral("%1,%2").arg(zehntel / 10).arg(zehntel % 10);
}

// bereichVon gives -1 for an unknown code, which must not reach the list as an index; such an
// answer is still exported, under its bare number.
QString bereichsName(int typ) {
  const int bereich = bereichVon(typ);
  return bereich >= 0 ? bereiche()[bereich].name : QStringLiteral("Typ %1").arg(typ);
}

}  // namespace

// Text without special characters passes unchanged. Otherwise quotes are doubled and the whole is
// wrapped: a;"b" becomes "a;""b""", and =1 becomes "'=1".
QString csvFeld(const QString& text) {
  // A spreadsheet takes a cell that starts like this for a formula, even in quotes; the
  // apostrophe makes it text.
  static const QString formelAnfang = QStringLiteral("=+-@\t\r");
  const bool formel = !text.isEmpty() && formelAnfang.contains(text.front());
  if (!formel && !text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') &&
      !text.contains(u'\n')) {
    return text;
  }
  QString feld = text;
  feld.replace(u'"', QStringLiteral("\"\""));
  return (formel ? QStringLiteral("\"'") : QStringLiteral("\"")) + feld + u'"';
}

// Empty when the input can't be read as a number. The result doesn't go through csvFeld, which
// would turn a leading minus into text.
QString zahlFeld(const QString& antwort) {
  const std::optional<long double> gelesen = leseAntwort(antwort);
  return gelesen ? realText(Real6(*gelesen)) : QString();
}

QString exportDateiname(const QString& schueler, QDate tag) {
  QString teil;
  for (const QChar zeichen : schueler.simplified()) {
    const bool verboten = zeichen.category() == QChar::Other_Control ||
                          QStringLiteral("/\\:*?\"<>|").contains(zeichen) || zeichen.isSpace();
    teil += verboten ? QChar(u'_') : zeichen;
  }
  while (teil.startsWith(u'.')) {
    teil.remove(0, 1);
  }
  teil.truncate(60);  // room for the rest within any file system's limit
  const QString datum = tag.toString(Qt::ISODate);
  // A name that was empty or only dots is left out. Both values go into one arg call, so a "%2"
  // within a pupil's name isn't taken for a placeholder.
  return teil.isEmpty() ? QStringLiteral("Prozenttrainer-%1.csv").arg(datum)
                        : QStringLiteral("Prozenttrainer-%1-%2.csv").arg(teil, datum);
}

// Without schuelerId all pupils are exported. All rows are gathered before the file object is
// made, so a failed read returns without writing. True can still mean that questions were left
// out; `fehlend` then holds the messages, if the caller passed a list.
bool exportiere(Speicher& speicher, const QString& pfad, std::optional<int> schuelerId,
                QString& fehler, QStringList* fehlend) {
  fehler = pruefeZielpfad(pfad);
  if (!fehler.isEmpty()) {
    return false;
  }
  QList<Schueler> alle = speicher.schueler();
  // An empty list alone doesn't tell a failed read from a store without pupils, so the error text
  // decides.
  if (!speicher.letzterFehler().isEmpty()) {
    fehler = speicher.letzterFehler();
    return false;
  }
  if (schuelerId) {
    const auto gewaehlt = std::ranges::find(alle, *schuelerId, &Schueler::id);
    if (gewaehlt == alle.end()) {
      fehler = QStringLiteral("Den Schüler %1 gibt es nicht.").arg(*schuelerId);
      return false;
    }
    alle = {*gewaehlt};
  }

  QList<Zeile> zeilen;
  for (const Schueler& schueler : alle) {
    const QList<Testuebersicht> tests = speicher.tests(schueler.id);
    if (!speicher.letzterFehler().isEmpty()) {
      fehler = speicher.letzterFehler();
      return false;
    }
    QHash<int, int> testNummern;
    for (const Testuebersicht& test : tests) {
      testNummern.insert(test.id, test.testNummer);
    }
    const QList<Antwort> antworten = speicher.antworten(schueler.id);
    // With questions left out the rest comes back; a read that failed gives nothing.
    if (!speicher.letzterFehler().isEmpty()) {
      if (antworten.isEmpty()) {
        fehler = speicher.letzterFehler();
        return false;
      }
      if (fehlend != nullptr) {
        fehlend->append(speicher.letzterFehler());
      }
    }
    for (const Antwort& antwort : antworten) {
      // A test missing from the table yields 0, as does one without a number; both give an empty
      // cell.
      const int testNummer = testNummern.value(antwort.testId);
      // The order must match the headings below, column for column.
      const QStringList felder = {
          zeitText(antwort.zeitpunkt),
          csvFeld(schueler.name),
          QString::number(antwort.testId),
          testNummer != 0 ? QString::number(testNummer) : QString(),
          QString::number(antwort.nummer),
          csvFeld(bereichsName(antwort.typ)),
          csvFeld(antwort.frage),
          csvFeld(antwort.antwort),
          realText(antwort.sollWert),
          bewertungName(antwort.bewertung),
          sekundenText(antwort.millisekunden),
          zahlFeld(antwort.antwort),
          csvFeld(antwort.fehlerart),
          csvFeld(antwort.schritte),
      };
      // The sort key is the instant, not the text: 10:00+02:00 comes before 09:30+01:00.
      zeilen.append({antwort.zeitpunkt.toMSecsSinceEpoch(), felder.join(trenner) + zeilenende});
    }
  }
  // Stable, so answers of the same millisecond keep the order in which they were read.
  std::ranges::stable_sort(zeilen, {}, &Zeile::zeitpunkt);

  QString text = QStringLiteral(
                     "Zeitpunkt;Schüler;Test;Testnummer;Nr;Art;Aufgabe;Antwort;Richtig wäre;"
                     "Bewertung;Sekunden;Antwort als Zahl;Fehlerart;Schritte") +
                 zeilenende;
  for (const Zeile& zeile : zeilen) {
    text += zeile.text;
  }
  // The mark tells spreadsheets the file is UTF-8; without it they guess a code page.
  const QByteArray daten = QByteArray("\xEF\xBB\xBF") + text.toUtf8();

  // Pupils' names and answers: for the owner's eyes only, as the store itself.
  SichereDatei datei(pfad, SichereDatei::Zugriff::nurBesitzer);
  if (!datei.schreibeGanz(daten)) {
    fehler = datei.fehler();
    return false;
  }
  return true;
}

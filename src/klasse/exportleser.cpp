// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/exportleser.h"

#include <QDate>
#include <QHash>
#include <array>
#include <limits>

#include "klasse/csvsatz.h"
#include "protokoll/zusammenfassung.h"

namespace {

// Turns the text of one export file into checked rows grouped by pupil. liesExport reads the
// header first, and leseKopf notes where each column stands; this order must hold, since
// Zeilenleser reaches every field through that table. Each later record then goes through the
// small field readers, which accept a text as a whole or refuse it. Damaged rows become messages
// and reading goes on, while a bad header ends it before any row is read.
enum Spalte {
  zeitpunktSpalte,
  schuelerSpalte,
  testSpalte,
  testnummerSpalte,
  nrSpalte,
  artSpalte,
  aufgabeSpalte,
  antwortSpalte,
  sollSpalte,
  bewertungSpalte,
  sekundenSpalte,
  zahlSpalte,
  fehlerartSpalte,
  schritteSpalte,
  spalten
};

constexpr int pflichtSpalten = fehlerartSpalte;  // all before it must be there
constexpr int groessteTestnummer = 999999;
constexpr int groessterVersatz = 14 * 60;  // minutes; no place on earth is further from UTC

// In the order of Spalte, whose values index both this table and the positions found by leseKopf;
// a new column has to go into both at the same place.
const std::array<QByteArrayView, spalten> spaltenNamen = {
    "Zeitpunkt", "Schüler",          "Test",      "Testnummer",   "Nr",
    "Art",       "Aufgabe",          "Antwort",   "Richtig wäre", "Bewertung",
    "Sekunden",  "Antwort als Zahl", "Fehlerart", "Schritte"};

// Where each column stands in the file, -1 where it is missing; false with a reason for a
// header that is not the export's.
bool leseKopf(const QList<Csvsatz::Feld>& felder, std::array<qsizetype, spalten>& ort,
              QString& grund) {
  // An empty `grund` is what tells the caller that the header fits, so each refusal below fills
  // it.
  ort.fill(-1);
  for (qsizetype i = 0; i < felder.size(); ++i) {
    const QByteArrayView name = felder[i].text;
    qsizetype spalte = 0;
    while (spalte < spalten && spaltenNamen[spalte] != name) {
      ++spalte;
    }
    if (spalte == spalten) {
      grund = QStringLiteral("die Spalte „%1“ gehört nicht dazu").arg(QString::fromUtf8(name));
      return false;
    }
    // Refusing unknown and repeated names means that each position in the file belongs to exactly
    // one column.
    if (ort[spalte] >= 0) {
      grund = QStringLiteral("die Spalte „%1“ steht zweimal da").arg(QString::fromUtf8(name));
      return false;
    }
    ort[spalte] = i;
  }
  // Only the columns before Fehlerart are asked for here; Fehlerart and Schritte may stay at -1,
  // and whoever reads them must check that first.
  for (int spalte = 0; spalte < pflichtSpalten; ++spalte) {
    if (ort[spalte] < 0) {
      grund = QStringLiteral("die Spalte „%1“ fehlt").arg(QString::fromUtf8(spaltenNamen[spalte]));
      return false;
    }
  }
  return true;
}

// A whole number of digits only, from `von` to `bis`.
bool ganzeZahl(QByteArrayView text, qint64 von, qint64 bis, qint64& zahl) {
  // Twelve digits keep the sum below 10^12, so it cannot overflow before the range is checked.
  // Leading zeros pass: "007" is 7. On failure `zahl` may already have been changed.
  if (text.isEmpty() || text.size() > 12) {
    return false;
  }
  zahl = 0;
  for (const char zeichen : text) {
    if (zeichen < '0' || zeichen > '9') {
      return false;
    }
    zahl = zahl * 10 + (zeichen - '0');
  }
  return zahl >= von && zahl <= bis;
}

// Reads a number of fixed width out of a longer text. The caller must have checked the length,
// because sliced needs the whole piece to lie inside; `zahl` is set only on success.
bool ziffern(QByteArrayView text, qsizetype ab, qsizetype anzahl, int& zahl) {
  qint64 wert = 0;
  if (!ganzeZahl(text.sliced(ab, anzahl), 0, std::numeric_limits<int>::max(), wert)) {
    return false;
  }
  zahl = static_cast<int>(wert);
  return true;
}

// "2026-03-02T10:00:00+01:00" as the moment and the offset in minutes.
bool leseZeitpunkt(QByteArrayView text, qint64& millisekunden, qint16& versatz) {
  int jahr = 0, monat = 0, tag = 0, stunde = 0, minute = 0, sekunde = 0, vStunden = 0, vMinuten = 0;
  // The length is tested first, which makes all the fixed positions after it valid. As ziffern
  // takes digits only, a sign or blank inside a part is refused too.
  if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || (text[19] != '+' && text[19] != '-') || text[22] != ':' ||
      !ziffern(text, 0, 4, jahr) || !ziffern(text, 5, 2, monat) || !ziffern(text, 8, 2, tag) ||
      !ziffern(text, 11, 2, stunde) || !ziffern(text, 14, 2, minute) ||
      !ziffern(text, 17, 2, sekunde) || !ziffern(text, 20, 2, vStunden) ||
      !ziffern(text, 23, 2, vMinuten)) {
    return false;
  }
  const QDate datum(jahr, monat, tag);
  // The sign covers hours and minutes alike: "-05:30" is -330, not -270.
  const int minuten = (text[19] == '-' ? -1 : 1) * (vStunden * 60 + vMinuten);
  if (!datum.isValid() || stunde > 23 || minute > 59 || sekunde > 59 || vMinuten > 59 ||
      std::abs(minuten) > groessterVersatz) {
    return false;
  }
  const qint64 tage = datum.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
  // Local time less the offset is UTC. For 2026-03-02T10:00:00+01:00 that is 20514 days and 10
  // hours less 60 minutes, so 09:00 UTC or 1772442000 seconds. `tage` is 64 bits wide, which keeps
  // the product from overflowing.
  const qint64 sekunden = tage * 86400 + stunde * 3600 + minute * 60 + sekunde - minuten * 60;
  millisekunden = sekunden * 1000;
  versatz = static_cast<qint16>(minuten);
  return true;
}

// A number as the export writes it: decimal comma, nine significant digits, an exponent for
// the very large and small ("1,5e+20"), or what C's printf gives for no number at all.
bool istZahl(QByteArrayView text) {
  if (text == "inf" || text == "-inf" || text == "nan" || text == "-nan") {
    return true;
  }
  qsizetype i = text.startsWith('-') ? 1 : 0;
  // Moves `i` over a run of digits and says whether there was at least one. The parts of the
  // number are taken in turn with the same `i`: in "1,5e+20" it stops at the comma, at the "e" and
  // at the end.
  const auto ziffernAb = [&text, &i] {
    const qsizetype anfang = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    return i > anfang;
  };
  if (!ziffernAb()) {
    return false;
  }
  if (i < text.size() && text[i] == ',') {
    ++i;
    if (!ziffernAb()) {
      return false;
    }
  }
  if (i < text.size() && text[i] == 'e') {
    ++i;
    // The exponent must carry its sign, so "1e5" is refused.
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) {
      return false;
    }
    ++i;
    if (!ziffernAb()) {
      return false;
    }
  }
  // Anything left over, such as a blank or a second comma, makes the text no number.
  return i == text.size();
}

// The seconds with one decimal ("12,5") in tenths; -1 for an empty field.
bool leseSekunden(QByteArrayView text, qint32& zehntel) {
  if (text.isEmpty()) {
    zehntel = -1;
    return true;
  }
  qint64 ganze = 0;
  qint64 zehnte = 0;
  const qsizetype komma = text.indexOf(',');
  // The comma must be the last character but one, so exactly one decimal is there: "12,5" gives 12
  // * 10 + 5 = 125, while "12" and "12,50" are refused. The bound on the whole part leaves room
  // for times ten plus nine within 32 bits.
  if (komma < 0 || komma != text.size() - 2 ||
      !ganzeZahl(text.first(komma), 0, std::numeric_limits<qint32>::max() / 10 - 1, ganze) ||
      !ganzeZahl(text.sliced(komma + 1), 0, 9, zehnte)) {
    return false;
  }
  zehntel = static_cast<qint32>(ganze * 10 + zehnte);
  return true;
}

// The area's name as the first type code of the area, or "Typ 9" for a code the export did
// not know.
bool leseArt(QByteArrayView text, qint8& typ) {
  const QString name = QString::fromUtf8(text);
  for (const Bereich& bereich : bereiche()) {
    if (bereich.name == name) {
      typ = static_cast<qint8>(bereich.typen.constFirst());
      return true;
    }
  }
  qint64 code = 0;
  // Such a code need not belong to any area; the bound only makes sure that it fits into qint8.
  if (text.startsWith("Typ ") &&
      ganzeZahl(text.sliced(4), 0, std::numeric_limits<qint8>::max(), code)) {
    typ = static_cast<qint8>(code);
    return true;
  }
  return false;
}

// Compares with the names bewertungName gives, byte for byte, so the spelling is kept in one place
// and a verdict in other letters is refused.
bool leseBewertung(QByteArrayView text, quint8& bewertung) {
  for (const Bewertung b :
       {Bewertung::richtig, Bewertung::falsch, Bewertung::uebersprungen, Bewertung::offen}) {
    if (bewertungName(b).toUtf8() == text) {
      bewertung = static_cast<quint8>(b);
      return true;
    }
  }
  return false;
}

// A text cell as written, less the apostrophe the export puts before what a spreadsheet would
// take for a formula.
QByteArrayView textFeld(const Csvsatz::Feld& feld) {
  static constexpr QByteArrayView formelAnfang = "=+-@\t\r";
  // All conditions are needed to leave a pupil's own apostrophe alone: a quoted '=5 becomes =5,
  // but 'abc, a lone apostrophe and an unquoted '=5 stay as they are.
  if (feld.gequotet && feld.text.size() >= 2 && feld.text[0] == '\'' &&
      formelAnfang.contains(feld.text[1])) {
    return feld.text.sliced(1);
  }
  return feld.text;
}

// The steps right at the first try of all steps, "3/4".
bool istSchrittzahl(QByteArrayView text) {
  const qsizetype strich = text.indexOf('/');
  qint64 richtig = 0;
  qint64 alle = 0;
  // "3/4" and "0/4" pass. "/4" fails for want of a first number, "0/0" because there must be a
  // step, and "5/4" because no more can be right than there are.
  return strich > 0 && ganzeZahl(text.first(strich), 0, 99, richtig) &&
         ganzeZahl(text.sliced(strich + 1), 1, 99, alle) && richtig <= alle;
}

// Checks one record after another against the same header. It keeps references to the column table
// and the Textvorrat, so both must outlive it; the record itself is only pointed to and is set
// anew by each call of lies.
class Zeilenleser {
 public:
  Zeilenleser(const std::array<qsizetype, spalten>& ort, Textvorrat& texte)
      : ort_(ort), texte_(texte) {}

  // The row, or a reason why it is damaged.
  QString lies(const QList<Csvsatz::Feld>& felder, Exportzeile& zeile, QByteArrayView& name) {
    // Must come first, since text, roh and falsch all read through this pointer.
    felder_ = &felder;
    const auto text = [this](Spalte spalte) { return textFeld((*felder_)[ort_[spalte]]); };
    for (const Spalte spalte : {schuelerSpalte, aufgabeSpalte, antwortSpalte, fehlerartSpalte}) {
      // Decoding would replace broken bytes, so that different texts could come out alike; they
      // are refused while still raw. The test for -1 is for Fehlerart, which the file may lack.
      if (ort_[spalte] >= 0 && !text(spalte).isValidUtf8()) {
        return falsch(spalte, QStringLiteral("ist kein gültiges UTF-8"));
      }
    }
    qint64 zahl = 0;
    if (!leseZeitpunkt(roh(zeitpunktSpalte), zeile.zeitpunkt, zeile.versatz)) {
      return falsch(zeitpunktSpalte, QStringLiteral("ist kein Zeitpunkt wie im Export"));
    }
    name = text(schuelerSpalte);
    if (!ganzeZahl(roh(testSpalte), 1, std::numeric_limits<qint32>::max(), zahl)) {
      return falsch(testSpalte, QStringLiteral("ist keine positive ganze Zahl"));
    }
    zeile.test = static_cast<qint32>(zahl);
    // An empty field is valid and becomes 0, which no written number can be, as those start at 1.
    if (roh(testnummerSpalte).isEmpty()) {
      zeile.testNummer = 0;
    } else if (ganzeZahl(roh(testnummerSpalte), 1, groessteTestnummer, zahl)) {
      zeile.testNummer = static_cast<qint32>(zahl);
    } else {
      return falsch(testnummerSpalte, QStringLiteral("ist keine Testnummer"));
    }
    if (!ganzeZahl(roh(nrSpalte), 1, std::numeric_limits<qint32>::max(), zahl)) {
      return falsch(nrSpalte, QStringLiteral("ist keine positive ganze Zahl"));
    }
    zeile.nummer = static_cast<qint32>(zahl);
    if (!leseArt(text(artSpalte), zeile.typ)) {
      return falsch(artSpalte, QStringLiteral("ist kein Aufgabenbereich"));
    }
    if (!istZahl(roh(sollSpalte))) {
      return falsch(sollSpalte, QStringLiteral("ist keine Zahl"));
    }
    if (!leseBewertung(roh(bewertungSpalte), zeile.bewertung)) {
      return falsch(bewertungSpalte, QStringLiteral("ist keine Bewertung"));
    }
    if (!leseSekunden(roh(sekundenSpalte), zeile.zehntel)) {
      return falsch(sekundenSpalte, QStringLiteral("ist keine Zeit in Sekunden"));
    }
    if (!roh(zahlSpalte).isEmpty() && !istZahl(roh(zahlSpalte))) {
      return falsch(zahlSpalte, QStringLiteral("ist keine Zahl"));
    }
    if (ort_[schritteSpalte] >= 0 && !roh(schritteSpalte).isEmpty() &&
        !istSchrittzahl(roh(schritteSpalte))) {
      return falsch(schritteSpalte, QStringLiteral("ist keine Zahl von Schritten wie „3/4“"));
    }
    // Texts are stored only now that every check has passed, so a damaged row leaves nothing
    // behind in the Textvorrat.
    zeile.aufgabe = texte_.nimm(text(aufgabeSpalte));
    zeile.antwort = texte_.nimm(text(antwortSpalte));
    zeile.sollwert = texte_.nimm(roh(sollSpalte));
    zeile.antwortZahl = texte_.nimm(roh(zahlSpalte));
    zeile.fehlerart = ort_[fehlerartSpalte] >= 0 ? texte_.nimm(text(fehlerartSpalte)) : 0;
    return {};
  }

 private:
  // Only for a column the file has: an index of -1 would be out of range. The record must also be
  // as long as the header, which liesExport checks before it calls lies.
  QByteArrayView roh(Spalte spalte) const { return (*felder_)[ort_[spalte]].text; }

  QString falsch(Spalte spalte, const QString& grund) const {
    // Shows the field as it stands in the file, an added apostrophe included, and at most 40
    // characters of it. The three texts go into one call of arg, so a "%2" inside the value is not
    // filled in.
    const QString wert = QString::fromUtf8(roh(spalte)).left(40);
    return QStringLiteral("„%1“ in der Spalte „%2“ %3.")
        .arg(wert, QString::fromUtf8(spaltenNamen[spalte]), grund);
  }

  const std::array<qsizetype, spalten>& ort_;
  Textvorrat& texte_;
  const QList<Csvsatz::Feld>* felder_ = nullptr;
};

}  // namespace

bool liesExport(QByteArrayView daten, const QString& name, Textvorrat& texte,
                QStringList& meldungen, QList<Exportteil>& teile) {
  Csvsatz satz(daten);
  QList<Csvsatz::Feld> felder;
  QString fehler;
  std::array<qsizetype, spalten> ort{};
  QString grund;
  if (!satz.naechster(felder, fehler)) {
    // At the end without an error there was no header at all. A quote left open also moves the
    // reader to the end, but then `fehler` is set and gives the reason.
    grund = satz.amEnde() && fehler.isEmpty() ? QStringLiteral("sie ist leer") : fehler;
  } else {
    leseKopf(felder, ort, grund);
  }
  if (!grund.isEmpty()) {
    meldungen << QStringLiteral(
                     "„%1“ ist kein Export des Prozenttrainers (%2); die Datei ist übersprungen.")
                     .arg(name, grund);
    return false;
  }
  const auto spaltenzahl = felder.size();
  // Keeps positions in `teile` rather than pointers, which would break when the list grows. The
  // keys are copies, as the view of a name lasts only until the next record.
  QHash<QByteArray, qsizetype> teilVon;
  Zeilenleser leser(ort, texte);
  const auto meldeZeile = [&](const QString& warum) {
    meldungen << QStringLiteral("„%1“, Zeile %2: %3 Die Zeile ist übersprungen.")
                     .arg(name)
                     .arg(satz.zeile())
                     .arg(warum);
  };
  while (!satz.amEnde()) {
    fehler.clear();
    if (!satz.naechster(felder, fehler)) {
      meldeZeile(fehler);
      // The reader already stands behind the damaged record, so going on cannot loop on it.
      continue;
    }
    if (felder.size() == 1 && felder[0].text.isEmpty()) {
      continue;  // an empty line
    }
    // Keeps every position found in the header valid for this row; it must stay ahead of lies.
    if (felder.size() != spaltenzahl) {
      meldeZeile(QStringLiteral("Sie hat %1 statt %2 Felder.").arg(felder.size()).arg(spaltenzahl));
      continue;
    }
    Exportzeile zeile;
    QByteArrayView schueler;
    if (const QString warum = leser.lies(felder, zeile, schueler); !warum.isEmpty()) {
      meldeZeile(warum);
      continue;
    }
    const QByteArray schluessel = schueler.toByteArray();
    auto gefunden = teilVon.constFind(schluessel);
    if (gefunden == teilVon.constEnd()) {
      // The size before the append is the position the new part will get, so these two lines
      // cannot change places.
      gefunden = teilVon.insert(schluessel, teile.size());
      teile.append({QString::fromUtf8(schueler), {}});
    }
    teile[*gefunden].zeilen.append(zeile);
  }
  // A header without any rows is a good file too; it just adds no parts.
  return true;
}

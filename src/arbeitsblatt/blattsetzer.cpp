// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/blattsetzer.h"

#include <array>
#include <functional>

#include "arbeitsblatt/seitenverteilung.h"
#include "generation/ergebnistext.h"
#include "sheet/blatt.h"

namespace {

using namespace seitenmass;

constexpr double zeile = 26;  // a line of text with the room under it
constexpr double blockAbstand = 18;
constexpr double arbeitsraum = 100;   // room to work below a question on the pupils' sheet
constexpr double kopfzeileOben = 26;  // the short header line lies in the top margin
constexpr double spaltenAbstand = 28;
constexpr int ergebnisStriche = 24;

// A compact sheet gives up room to work before it takes a further page; the first of these
// that needs no more pages than the narrowest is taken.
constexpr std::array<double, 6> kompakteArbeitsraeume = {84, 68, 56, 44, 34, 26};
constexpr double kompakterAbstand = 10;
// A question is short enough to stand beside another when it takes at most this many lines in
// half the width.
constexpr int kurzeZeilen = 3;

// One block of a page: its height, known before it is placed, and what it puts on the page
// once its height there is known.
struct Block {
  double hoehe;
  std::function<void(double y, QList<Stueck>& stuecke)> lege;
};

QString nummerText(qsizetype i) {
  return QString::number(i + 1) + u'.';
}

double einzug(const QString& nummer) {
  return textBreite(Schriftart::fett, nummer + u' ');
}

// The pages of one sheet or one key: the blocks distributed, the short header line from the
// second page on, and the footer "… – Seite k von n" on every page. Duplex printing gets an
// even count, the last page left for working (`leer`).
QList<Seite> seitenEinesBlatts(int blatt, const QList<Block>& bloecke, const QString& fuss,
                               const QString& kopfzeile, const QString& leer, bool beidseitig) {
  QList<double> hoehen;
  for (const Block& block : bloecke) {
    hoehen << block.hoehe;
  }
  const QList<Platz> plaetze = verteileAufSeiten(hoehen, randOben, inhaltUnten);
  qsizetype anzahl = plaetze.isEmpty() ? 1 : plaetze.last().seite + 1;
  const bool aufgefuellt = beidseitig && anzahl % 2 == 1;
  if (aufgefuellt) {
    ++anzahl;
  }
  QList<Seite> seiten(anzahl, Seite{blatt, {}});
  for (qsizetype k = 1; k < anzahl && !kopfzeile.isEmpty(); ++k) {
    seiten[k].stuecke.append(Text{{randLinks, kopfzeileOben}, Schriftart::fuss, kopfzeile});
  }
  for (qsizetype i = 0; i < bloecke.size(); ++i) {
    bloecke[i].lege(plaetze[i].y, seiten[plaetze[i].seite].stuecke);
  }
  if (aufgefuellt && !leer.isEmpty()) {
    seiten.last().stuecke.append(Text{{randLinks, randOben}, Schriftart::text, leer});
  }
  setzeFusszeilen(seiten, fuss);
  return seiten;
}

// "Name: ___   Klasse: ___   Datum: ___   Punkte: ___ / K", the name taking what the line
// leaves. Underscores, not drawn lines, so that the row reads as one line of text.
QString namenszeile(qsizetype aufgaben) {
  const QString rest = QStringLiteral("   Klasse: %1   Datum: %2   Punkte: %3 / %4")
                           .arg(QString(6, u'_'), QString(10, u'_'), QString(4, u'_'))
                           .arg(aufgaben);
  int striche = 40;
  while (striche > 10 &&
         textBreite(Schriftart::text, QStringLiteral("Name: ") + QString(striche, u'_') + rest) >
             inhaltBreite) {
    --striche;
  }
  return QStringLiteral("Name: ") + QString(striche, u'_') + rest;
}

Block titelBlock(const Blattsatz& blatt) {
  const QString titel = QStringLiteral("Prozentrechnung – Arbeitsblatt Nr. %1").arg(blatt.nummer);
  const QString namen = namenszeile(blatt.aufgaben.size());
  return {36 + zeile + 34, [titel, namen](double y, QList<Stueck>& stuecke) {
            stuecke.append(Text{{randLinks, y}, Schriftart::titel, titel});
            stuecke.append(Text{{randLinks, y + 46}, Schriftart::text, namen});
          }};
}

// One row of the pupils' sheet: one question across the width, or two side by side, each
// with room to work under it and its result line at the row's foot.
Block frageZeile(const Blattsatz& blatt, qsizetype erste, qsizetype anzahl, double raum,
                 double abstand) {
  const double breite = (inhaltBreite - double(anzahl - 1) * spaltenAbstand) / double(anzahl);
  QList<Absatz> absaetze;
  double textHoehe = 0;
  for (qsizetype i = erste; i < erste + anzahl; ++i) {
    const double x = randLinks + double(i - erste) * (breite + spaltenAbstand);
    absaetze.append({{x, 0}, breite, nummerText(i), blatt.aufgaben[i].frage.frageText});
    textHoehe = std::max(textHoehe, absatzHoehe(absaetze.last()));
  }
  return {textHoehe + raum + zeile + abstand,
          [absaetze, breite, textHoehe, raum](double y, QList<Stueck>& stuecke) {
            for (Absatz absatz : absaetze) {
              absatz.ort.setY(y);
              stuecke.append(absatz);
              const double vorn = einzug(absatz.nummer);
              QString ergebnis = QStringLiteral("Ergebnis: ") + QString(ergebnisStriche, u'_');
              while (textBreite(Schriftart::text, ergebnis) > breite - vorn) {
                ergebnis.chop(1);
              }
              stuecke.append(
                  Text{{absatz.ort.x() + vorn, y + textHoehe + raum}, Schriftart::text, ergebnis});
            }
          }};
}

bool istKurz(const Blattsatz& blatt, qsizetype i) {
  const Absatz halb{
      {}, (inhaltBreite - spaltenAbstand) / 2, nummerText(i), blatt.aufgaben[i].frage.frageText};
  return absatzHoehe(halb) <= kurzeZeilen * zeilenHoehe(Schriftart::text) + 1;
}

QList<Block> schuelerBloecke(const Blattsatz& blatt, bool kompakt, double raum) {
  QList<Block> bloecke{titelBlock(blatt)};
  const qsizetype n = blatt.aufgaben.size();
  for (qsizetype i = 0; i < n;) {
    const bool paar = kompakt && i + 1 < n && istKurz(blatt, i) && istKurz(blatt, i + 1);
    const qsizetype anzahl = paar ? 2 : 1;
    bloecke.append(frageZeile(blatt, i, anzahl, raum, kompakt ? kompakterAbstand : blockAbstand));
    i += anzahl;
  }
  return bloecke;
}

qsizetype seitenzahl(const QList<Block>& bloecke) {
  QList<double> hoehen;
  for (const Block& block : bloecke) {
    hoehen << block.hoehe;
  }
  const QList<Platz> plaetze = verteileAufSeiten(hoehen, randOben, inhaltUnten);
  return plaetze.isEmpty() ? 1 : plaetze.last().seite + 1;
}

QList<Block> kompakteBloecke(const Blattsatz& blatt) {
  const qsizetype noetig = seitenzahl(schuelerBloecke(blatt, true, kompakteArbeitsraeume.back()));
  for (const double raum : kompakteArbeitsraeume) {
    QList<Block> bloecke = schuelerBloecke(blatt, true, raum);
    if (seitenzahl(bloecke) <= noetig) {
      return bloecke;
    }
  }
  return schuelerBloecke(blatt, true, kompakteArbeitsraeume.back());
}

QList<Block> loesungsBloecke(const Blattsatz& blatt) {
  const QString titel = QStringLiteral("Lösungen zu Arbeitsblatt Nr. %1").arg(blatt.nummer);
  QList<Block> bloecke;
  bloecke.append({36 + 20, [titel](double y, QList<Stueck>& stuecke) {
                    stuecke.append(Text{{randLinks, y}, Schriftart::titel, titel});
                  }});
  for (qsizetype i = 0; i < blatt.aufgaben.size(); ++i) {
    const Aufgabe& aufgabe = blatt.aufgaben[i];
    const Absatz absatz{{randLinks, 0}, inhaltBreite, nummerText(i), aufgabe.frage.frageText};
    const double textHoehe = absatzHoehe(absatz);
    const double blattOben = textHoehe + zeile + 4;
    const QString ergebnis =
        QStringLiteral("Ergebnis: ") + ergebnisText(aufgabe.frage.sollWert, aufgabe.typ);
    bloecke.append(
        {blattOben + aufgabe.loesungsHoehe + blockAbstand,
         [absatz, aufgabe, ergebnis, textHoehe, blattOben](double y, QList<Stueck>& stuecke) {
           Absatz hier = absatz;
           hier.ort.setY(y);
           stuecke.append(hier);
           const double x = randLinks + einzug(absatz.nummer);
           stuecke.append(Text{{x, y + textHoehe + 2}, Schriftart::fett, ergebnis});
           const QPointF ecke(x, y + blattOben);
           stuecke.append(Rahmen{QRectF(ecke, QSizeF(Blatt::breite, aufgabe.loesungsHoehe))});
           stuecke.append(Loesungsweg{ecke, aufgabe});
         }});
  }
  return bloecke;
}

}  // namespace

QList<Seite> schuelerSeiten(const Fragensatz& satz, Satzweise weise) {
  QList<Seite> seiten;
  for (const Blattsatz& blatt : satz.blaetter) {
    const QList<Block> bloecke =
        weise.kompakt ? kompakteBloecke(blatt) : schuelerBloecke(blatt, false, arbeitsraum);
    seiten += seitenEinesBlatts(
        blatt.nummer, bloecke, QStringLiteral("Arbeitsblatt Nr. %1").arg(blatt.nummer),
        QStringLiteral("Arbeitsblatt Nr. %1 – Name: %2").arg(blatt.nummer).arg(QString(30, u'_')),
        QStringLiteral("Platz für Nebenrechnungen:"), weise.beidseitig);
  }
  return seiten;
}

QList<Seite> loesungsSeiten(const Fragensatz& satz, Satzweise weise) {
  QList<Seite> seiten;
  for (const Blattsatz& blatt : satz.blaetter) {
    seiten += seitenEinesBlatts(blatt.nummer, loesungsBloecke(blatt),
                                QStringLiteral("Lösungen zu Arbeitsblatt Nr. %1").arg(blatt.nummer),
                                {}, {}, weise.beidseitig);
  }
  return seiten;
}

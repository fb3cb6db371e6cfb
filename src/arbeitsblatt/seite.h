// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>

#include "arbeitsblatt/aufgabenliste.h"

// A page of the teachers' documents as plain data: what stands where on an A4 page, in the
// sheet's pixels (96 per inch), so the worked solutions keep their size. The layout fills it,
// and only then is it drawn, scaled to the page of a PDF or a printer: a printed class set
// breaks its pages where the saved one does, whatever paper the printer has.
namespace seitenmass {

constexpr double pixelProZoll = 96.0;
constexpr double millimeterProZoll = 25.4;
constexpr double breite = 210 / millimeterProZoll * pixelProZoll;
constexpr double hoehe = 297 / millimeterProZoll * pixelProZoll;
constexpr double randLinks = 64;
constexpr double randRechts = 64;
constexpr double randOben = 56;
constexpr double randUnten = 80;
constexpr double inhaltBreite = breite - randLinks - randRechts;
constexpr double inhaltUnten = hoehe - randUnten;
constexpr double fusszeileAbstand = 44;  // the page number above the page's foot

}  // namespace seitenmass

enum class Schriftart { titel, text, fett, fuss, tabelle, tabelleFett };

QFont schriftFuer(Schriftart art);
double textBreite(Schriftart art, const QString& text);
double zeilenHoehe(Schriftart art);

// A line of text whose top left corner lies at `ort`.
struct Text {
  QPointF ort;
  Schriftart art = Schriftart::text;
  QString text;
};

// A question: its number in bold, then its text, wrapped to `breite` and under the text's
// start. One run of text keeps number and question together when the PDF is read as text.
struct Absatz {
  QPointF ort;
  double breite = 0;
  QString nummer;
  QString text;
};

// A thin grey frame, and a thin line of a table.
struct Rahmen {
  QRectF rechteck;
};
struct Strich {
  QLineF linie;
};

// The worked solution of a question, drawn by its generator on the sheet whose top left corner
// lies at `ecke`, as deep as the question's solution reaches.
struct Loesungsweg {
  QPointF ecke;
  Aufgabe aufgabe;
};

using Stueck = std::variant<Text, Absatz, Rahmen, Strich, Loesungsweg>;

struct Seite {
  int blatt = 0;  // the test number of the worksheet the page belongs to; 0 for the results table
  QList<Stueck> stuecke;
};

// A line centred between the margins, its top at `y`.
Text zentriert(double y, Schriftart art, const QString& text);
// "`fuss` – Seite k von n" at the foot of every page.
void setzeFusszeilen(QList<Seite>& seiten, const QString& fuss);

// How deep the paragraph reaches below its `ort`.
double absatzHoehe(const Absatz& absatz);

class QTextLayout;
// Lays the paragraph out in `satz`, which the caller keeps alive while it draws, and says how
// deep it reaches.
double setzeAbsatz(const Absatz& absatz, QTextLayout& satz);

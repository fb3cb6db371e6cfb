// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/seite.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "sheet/schrift.h"

namespace {

// Chooses the font for each kind of text, measures text in it and breaks a question's paragraph
// into lines. Widths and heights come from the fonts schriftFuer returns, so a size changed there
// moves the layout with it. The footers come last, once the list of pages is complete, since each
// one states the total.
const QString gesicht = QStringLiteral("Liberation Sans");

QFont fett(int pixel) {
  QFont font = blattschrift(gesicht, pixel);
  font.setBold(true);
  return font;
}

}  // namespace

QFont schriftFuer(Schriftart art) {
  switch (art) {
    case Schriftart::titel:
      return fett(22);
    case Schriftart::fett:
      return fett(15);
    case Schriftart::fuss:
      return blattschrift(gesicht, 12);
    case Schriftart::tabelle:
      return blattschrift(gesicht, 11);
    case Schriftart::tabelleFett:
      return fett(11);
    case Schriftart::text:
      // Leaves the switch for the return below it, which also catches a value outside the
      // enumeration.
      break;
  }
  return blattschrift(gesicht, 15);
}

double textBreite(Schriftart art, const QString& text) {
  return QFontMetricsF(schriftFuer(art)).horizontalAdvance(text);
}

double zeilenHoehe(Schriftart art) {
  return QFontMetricsF(schriftFuer(art)).height();
}

double setzeAbsatz(const Absatz& absatz, QTextLayout& satz) {
  satz.setText(absatz.nummer + u' ' + absatz.text);
  satz.setFont(schriftFuer(Schriftart::text));
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  satz.setTextOption(option);
  QTextCharFormat fett;
  fett.setFontWeight(QFont::Bold);
  satz.setFormats({{0, static_cast<int>(absatz.nummer.size()), fett}});
  const double einzug = textBreite(Schriftart::fett, absatz.nummer + u' ');
  satz.beginLayout();
  double hoehe = 0;
  for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
    // The first line holds the number and starts at 0; later lines start under the text. With a
    // width of 500 and an indent of 30 they are 470 wide at x = 30.
    const double x = hoehe == 0 ? 0 : einzug;
    // The width decides how much text the line takes, so it is set before the height is read and
    // the next line is created.
    zeile.setLineWidth(absatz.breite - x);
    zeile.setPosition(QPointF(x, hoehe));
    hoehe += zeile.height();
  }
  satz.endLayout();
  return hoehe;
}

Text zentriert(double y, Schriftart art, const QString& text) {
  using namespace seitenmass;
  return {{randLinks + (inhaltBreite - textBreite(art, text)) / 2, y}, art, text};
}

void setzeFusszeilen(QList<Seite>& seiten, const QString& fuss) {
  for (qsizetype k = 0; k < seiten.size(); ++k) {
    // The numbers are filled in before `fuss` is put in front, so a "%1" inside `fuss` stays as it
    // is.
    seiten[k].stuecke.append(
        zentriert(seitenmass::hoehe - seitenmass::fusszeileAbstand, Schriftart::fuss,
                  fuss + QStringLiteral(" – Seite %1 von %2").arg(k + 1).arg(seiten.size())));
  }
}

// Runs the full layout in a throwaway QTextLayout, so the height comes from the same line breaks
// setzeAbsatz makes.
double absatzHoehe(const Absatz& absatz) {
  QTextLayout satz;
  return setzeAbsatz(absatz, satz);
}

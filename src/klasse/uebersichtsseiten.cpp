// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/uebersichtsseiten.h"

#include <algorithm>
#include <numeric>

namespace {

using namespace seitenmass;

// Sets tables on pages by moving one running height, y_, down the last page of seiten_. setze
// places the title and the status line, then setzeTabelle fixes the column widths of each table
// and sets its rows, opening a new page when the next row would pass inhaltUnten. reihenHoehe and
// setzeZeile wrap cells with the same font and width, so a row takes the height it was measured
// with. beginneTeil and schliesseTeil enclose the rows of a table on each page, since the vertical
// lines can be drawn only when the lower end is known.
constexpr double zellRand = 4;
constexpr double zeilenAbstand = 3;  // above and below a row's text
constexpr double titelHoehe = 36;
constexpr double standHoehe = 30;
constexpr double ueberschriftHoehe = 22;
constexpr double tabellenAbstand = 20;

// The words of `text` on lines no wider than `breite`; a word too long for it is cut.
QStringList umbrochen(const QString& text, Schriftart art, double breite) {
  QStringList zeilen;
  QString zeile;
  const auto passt = [art, breite](const QString& t) { return textBreite(art, t) <= breite; };
  for (QString wort : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString mit = zeile.isEmpty() ? wort : zeile + u' ' + wort;
    if (passt(mit)) {
      zeile = mit;
      continue;
    }
    if (!zeile.isEmpty()) {
      zeilen << zeile;
    }
    // Shortens the piece from the right until it fits, but keeps at least one character, so the
    // loop ends even when `breite` is narrower than a single letter.
    while (!passt(wort) && wort.size() > 1) {
      qsizetype n = wort.size() - 1;
      while (n > 1 && !passt(wort.left(n))) {
        --n;
      }
      zeilen << wort.left(n);
      wort = wort.mid(n);
    }
    zeile = wort;
  }
  // Empty text still gives one empty line, so the result is never an empty list.
  if (!zeile.isEmpty() || zeilen.isEmpty()) {
    zeilen << zeile;
  }
  return zeilen;
}

class Uebersichtssetzer {
 public:
  QList<Seite> setze(const QString& titel, const QString& stand, const QList<Tabelle>& tabellen) {
    neueSeite();
    seite().stuecke.append(Text{{randLinks, y_}, Schriftart::titel, titel});
    y_ += titelHoehe;
    seite().stuecke.append(Text{{randLinks, y_}, Schriftart::text, stand});
    y_ += standHoehe;
    for (const Tabelle& tabelle : tabellen) {
      setzeTabelle(tabelle);
      y_ += tabellenAbstand;
    }
    // Has to wait until the last table is set, because the foot lines name the total number of
    // pages.
    setzeFusszeilen(seiten_, QStringLiteral("Klassenübersicht"));
    return seiten_;
  }

 private:
  Seite& seite() { return seiten_.last(); }

  void neueSeite() {
    seiten_.append(Seite{});
    y_ = randOben;
  }

  // The widths the cells ask for; if together they are wider than the page, the widest are cut
  // down to one common width, so that the narrow figures keep theirs.
  static QList<double> spaltenBreiten(const Tabelle& tabelle) {
    QList<double> breiten;
    for (qsizetype j = 0; j < tabelle.kopf.size(); ++j) {
      double breite = textBreite(Schriftart::tabelleFett, tabelle.kopf[j]);
      for (const QStringList& zeile : tabelle.zeilen) {
        // value(j) gives an empty string where a row has fewer cells than the head, so a short row
        // is measured without reading past its end.
        breite = std::max(breite, textBreite(Schriftart::tabelle, zeile.value(j)));
      }
      breiten << breite + 2 * zellRand;
    }
    const double summe = std::accumulate(breiten.begin(), breiten.end(), 0.0);
    if (summe <= inhaltBreite) {
      return breiten;
    }
    QList<double> sortiert = breiten;
    std::ranges::sort(sortiert, std::greater<>());
    // The k + 1 widest columns share what the others leave, once that is no narrower than the
    // next column.
    double uebrige = summe;
    double deckel = 0;
    // For example, with widths 300, 200 and 100 and room for 400: the widest alone would get 400 -
    // 300 = 100, less than the next column's 200, so the loop goes on; the two widest get (400 -
    // 100) / 2 = 150 each, which is at least 100, and the loop stops. The columns end up 150, 150
    // and 100 wide.
    for (qsizetype k = 0; k < sortiert.size(); ++k) {
      uebrige -= sortiert[k];
      deckel = (inhaltBreite - uebrige) / static_cast<double>(k + 1);
      // The size is checked first, so that sortiert[k + 1] is not read past the end when all
      // columns have to share.
      if (k + 1 == sortiert.size() || deckel >= sortiert[k + 1]) {
        break;
      }
    }
    for (double& breite : breiten) {
      breite = std::min(breite, deckel);
    }
    return breiten;
  }

  void setzeTabelle(const Tabelle& tabelle) {
    const QList<double> breiten = spaltenBreiten(tabelle);
    // Holds one more entry than there are columns: column j lies between kanten[j] and kanten[j +
    // 1]. Widths 50 and 80 give edges at randLinks, randLinks + 50 and randLinks + 130.
    QList<double> kanten{randLinks};
    for (const double breite : breiten) {
      kanten << kanten.last() + breite;
    }
    // The heading with the column heads and at least one row, or a new page.
    const auto kopfHoehe = reihenHoehe(tabelle, tabelle.kopf, breiten, Schriftart::tabelleFett);
    const double ersteZeile =
        tabelle.zeilen.isEmpty()
            ? 0
            : reihenHoehe(tabelle, tabelle.zeilen.first(), breiten, Schriftart::tabelle);
    if (y_ + ueberschriftHoehe + kopfHoehe + ersteZeile > inhaltUnten) {
      neueSeite();
    }
    seite().stuecke.append(Text{{randLinks, y_}, Schriftart::fett, tabelle.titel});
    y_ += ueberschriftHoehe;
    beginneTeil(tabelle, kanten, breiten);
    for (const QStringList& zeile : tabelle.zeilen) {
      const double hoehe = reihenHoehe(tabelle, zeile, breiten, Schriftart::tabelle);
      if (y_ + hoehe > inhaltUnten) {
        // The vertical lines must be drawn before neueSeite(), while seite() is still the old page
        // and y_ its last row's lower edge.
        schliesseTeil(kanten);
        neueSeite();
        seite().stuecke.append(Text{{randLinks, y_},
                                    Schriftart::tabelleFett,
                                    tabelle.titel + QStringLiteral(" (Fortsetzung)")});
        y_ += ueberschriftHoehe;
        beginneTeil(tabelle, kanten, breiten);
      }
      setzeZeile(tabelle, zeile, kanten, breiten, Schriftart::tabelle);
    }
    schliesseTeil(kanten);
  }

  static double reihenHoehe(const Tabelle& tabelle, const QStringList& zellen,
                            const QList<double>& breiten, Schriftart art) {
    // The cell with the most lines decides: if one cell wraps to three lines, the row is three
    // line heights plus 6 high, however short the others are.
    qsizetype zeilen = 1;
    for (qsizetype j = 0; j < tabelle.kopf.size(); ++j) {
      zeilen = std::max(zeilen, umbrochen(zellen.value(j), art, breiten[j] - 2 * zellRand).size());
    }
    return static_cast<double>(zeilen) * zeilenHoehe(art) + 2 * zeilenAbstand;
  }

  void beginneTeil(const Tabelle& tabelle, const QList<double>& kanten,
                   const QList<double>& breiten) {
    // Kept for schliesseTeil, which draws the vertical lines from here down; on a new page this
    // must therefore run after neueSeite() has reset y_.
    teilOben_ = y_;
    linie(QLineF(kanten.first(), y_, kanten.last(), y_));
    setzeZeile(tabelle, tabelle.kopf, kanten, breiten, Schriftart::tabelleFett);
  }

  void schliesseTeil(const QList<double>& kanten) {
    for (const double x : kanten) {
      linie(QLineF(x, teilOben_, x, y_));
    }
  }

  // Texts left-aligned, figures right-aligned so that their digits line up; the cells of a row
  // in reading order, line by line, so that the PDF read as text keeps a row together.
  void setzeZeile(const Tabelle& tabelle, const QStringList& zellen, const QList<double>& kanten,
                  const QList<double>& breiten, Schriftart art) {
    const double hoehe = reihenHoehe(tabelle, zellen, breiten, art);
    QList<QStringList> umbruch;
    qsizetype zeilen = 0;
    for (qsizetype j = 0; j < tabelle.kopf.size(); ++j) {
      umbruch << umbrochen(zellen.value(j), art, breiten[j] - 2 * zellRand);
      zeilen = std::max(zeilen, umbruch.last().size());
    }
    for (qsizetype k = 0; k < zeilen; ++k) {
      const double oben = y_ + zeilenAbstand + static_cast<double>(k) * zeilenHoehe(art);
      for (qsizetype j = 0; j < umbruch.size(); ++j) {
        if (k >= umbruch[j].size() || umbruch[j][k].isEmpty()) {
          continue;
        }
        const QString& text = umbruch[j][k];
        // Only body rows are right-aligned; column heads are set in tabelleFett and stay on the
        // left even above figures.
        const double x = tabelle.zahlen.value(j) && art == Schriftart::tabelle
                             ? kanten[j + 1] - zellRand - textBreite(art, text)
                             : kanten[j] + zellRand;
        seite().stuecke.append(Text{{x, oben}, art, text});
      }
    }
    y_ += hoehe;
    // A row draws only its lower line; the one above it comes from the row before or, for the
    // head, from beginneTeil.
    linie(QLineF(kanten.first(), y_, kanten.last(), y_));
  }

  void linie(const QLineF& linie) { seite().stuecke.append(Strich{linie}); }

  QList<Seite> seiten_;
  double y_ = 0;
  double teilOben_ = 0;
};

}  // namespace

QList<Seite> uebersichtsSeiten(const QString& titel, const QString& stand,
                               const QList<Tabelle>& tabellen) {
  return Uebersichtssetzer().setze(titel, stand, tabellen);
}

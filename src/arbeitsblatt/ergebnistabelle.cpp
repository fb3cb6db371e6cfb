// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/ergebnistabelle.h"

#include <algorithm>

#include "generation/ergebnistext.h"

namespace {

using namespace seitenmass;

// Lays the results of a class out as ruled tables. The constructor measures each result once to
// fix a width per question; gruppen() then splits the questions into column ranges that fit the
// page width, and setzeGruppe writes each range as a table with a row per sheet, breaking it at
// the page foot. Everything is appended to the last page at the shared cursor y_, so a page must
// be opened before anything is set. The footers come last, when the number of pages is known.
constexpr double zellRand = 5;
constexpr double zeilenschritt = 15;
constexpr double titelHoehe = 36 + 8;
constexpr double ueberschriftHoehe = 18;
constexpr double tabellenAbstand = 18;

// Columns `erste` to `letzte` of the questions: one table on the page, or more than one when
// the class does not fit under it.
struct Spaltengruppe {
  // Both ends are zero-based and inclusive: {0, 4} covers questions 1 to 5.
  qsizetype erste = 0;
  qsizetype letzte = 0;
};

// Good for one run: setze appends to seiten_ and never clears it. The set is held by reference and
// must outlive the object.
class Tabellensetzer {
 public:
  explicit Tabellensetzer(const Fragensatz& satz) : satz_(satz) {
    nummernBreite_ = textBreite(Schriftart::tabelleFett, QStringLiteral("Blatt"));
    for (const Blattsatz& blatt : satz.blaetter) {
      nummernBreite_ = std::max(nummernBreite_,
                                textBreite(Schriftart::tabelleFett, QString::number(blatt.nummer)));
      for (qsizetype j = 0; j < blatt.aufgaben.size(); ++j) {
        // Sheets may differ in length, so the longest one decides the number of columns. As j
        // rises from 0 without gaps, it is at most one past the end here, and a single append
        // makes breiten_[j] valid. A new column starts as wide as its bold head.
        if (j >= breiten_.size()) {
          breiten_.append(textBreite(Schriftart::tabelleFett, QString::number(j + 1) + u'.'));
        }
        breiten_[j] = std::max(breiten_[j],
                               textBreite(Schriftart::tabelle, ergebniszelle(blatt.aufgaben[j])));
      }
    }
    // Padding is added once, after all sheets are measured; inside the loop it would pile up with
    // every sheet.
    nummernBreite_ += 2 * zellRand;
    for (double& breite : breiten_) {
      breite += 2 * zellRand;
    }
  }

  QList<Seite> setze(bool beidseitig) {
    neueSeite();
    // An empty set yields a default sheet here instead of an invalid access, so the title names
    // number 0.
    const int erste = satz_.blaetter.value(0).nummer;
    const int letzte = satz_.blaetter.isEmpty() ? erste : satz_.blaetter.last().nummer;
    seite().stuecke.append(Text{{randLinks, y_},
                                Schriftart::titel,
                                erste == letzte
                                    ? QStringLiteral("Ergebnisse zu Arbeitsblatt Nr. %1").arg(erste)
                                    : QStringLiteral("Ergebnisse der Arbeitsblätter Nr. %1 bis %2")
                                          .arg(erste)
                                          .arg(letzte)});
    y_ += titelHoehe;
    for (const Spaltengruppe& gruppe : gruppen()) {
      setzeGruppe(gruppe);
      y_ += tabellenAbstand;
    }
    // The blank page is added before the footers, so it gets one too and counts in "von n".
    if (beidseitig && seiten_.size() % 2 == 1) {
      neueSeite();
    }
    setzeFusszeilen(seiten_, QStringLiteral("Ergebnisse"));
    return seiten_;
  }

 private:
  Seite& seite() { return seiten_.last(); }

  void neueSeite() {
    seiten_.append(Seite{});
    y_ = randOben;
  }

  // As many columns side by side as the width takes, and at least one; then as many tables
  // with about as many columns each, where the widths allow it, so that no table is a stub.
  QList<Spaltengruppe> gruppen() const {
    QList<Spaltengruppe> gierig;
    double breite = nummernBreite_;
    for (qsizetype j = 0; j < breiten_.size(); ++j) {
      // The first column opens a group whatever its width, and a column that is too wide alone
      // still gets one. The running width restarts with the sheet numbers, which each table
      // repeats.
      if (gierig.isEmpty() || breite + breiten_[j] > inhaltBreite) {
        gierig.append({j, j});
        breite = nummernBreite_;
      }
      gierig.last().letzte = j;
      breite += breiten_[j];
    }
    if (gierig.size() < 2) {
      return gierig;
    }
    // Rounded up, so that the last group takes what is left: 9 columns that greedily split 8 + 1
    // give je = (9 + 2 - 1) / 2 = 5, hence 5 + 4.
    const qsizetype je = (breiten_.size() + gierig.size() - 1) / gierig.size();
    QList<Spaltengruppe> gleich;
    for (qsizetype erste = 0; erste < breiten_.size(); erste += je) {
      const qsizetype letzte = std::min(erste + je, breiten_.size()) - 1;
      // Column widths differ, so an even share can be too wide where the greedy one fits; then the
      // greedy split stands.
      if (gruppenBreite({erste, letzte}) > inhaltBreite) {
        return gierig;
      }
      gleich.append({erste, letzte});
    }
    return gleich.size() == gierig.size() ? gleich : gierig;
  }

  double gruppenBreite(const Spaltengruppe& gruppe) const {
    double breite = nummernBreite_;
    for (qsizetype j = gruppe.erste; j <= gruppe.letzte; ++j) {
      breite += breiten_[j];
    }
    return breite;
  }

  void setzeGruppe(const Spaltengruppe& gruppe) {
    // The x positions of the column rules, one more than there are columns: cell i lies between
    // kanten[i] and kanten[i + 1], cell 0 being the sheet number.
    QList<double> kanten{randLinks, randLinks + nummernBreite_};
    for (qsizetype j = gruppe.erste; j <= gruppe.letzte; ++j) {
      kanten.append(kanten.last() + breiten_[j]);
    }
    const QString ueberschrift =
        gruppe.erste == gruppe.letzte
            ? QStringLiteral("Aufgabe %1").arg(gruppe.erste + 1)
            : QStringLiteral("Aufgaben %1 bis %2").arg(gruppe.erste + 1).arg(gruppe.letzte + 1);
    beginneTeil(ueberschrift, gruppe, kanten);
    for (const Blattsatz& blatt : satz_.blaetter) {
      if (y_ + zeilenschritt > inhaltUnten) {
        // The column rules must be drawn before the page changes, since they go onto the current
        // page and run from teilOben_ to y_, both of which the next part overwrites.
        schliesseTeil(kanten);
        neueSeite();
        beginneTeil(ueberschrift + QStringLiteral(" (Fortsetzung)"), gruppe, kanten);
      }
      QStringList zellen{QString::number(blatt.nummer)};
      for (qsizetype j = gruppe.erste; j <= gruppe.letzte; ++j) {
        // A sheet with fewer questions gets empty cells, so that each row has a cell for every
        // column.
        zellen << (j < blatt.aufgaben.size() ? ergebniszelle(blatt.aufgaben[j]) : QString());
      }
      setzeZeile(zellen, kanten, Schriftart::tabelle);
    }
    schliesseTeil(kanten);
  }

  // The heading and the column heads, on a new page if not even one row would follow them.
  void beginneTeil(const QString& ueberschrift, const Spaltengruppe& gruppe,
                   const QList<double>& kanten) {
    // Room for the heading, the column heads and one row: 18 + 2 * 15 = 48 pixels.
    if (y_ + ueberschriftHoehe + 2 * zeilenschritt > inhaltUnten) {
      neueSeite();
    }
    seite().stuecke.append(Text{{randLinks, y_}, Schriftart::tabelleFett, ueberschrift});
    y_ += ueberschriftHoehe;
    // Taken below the heading but above the column heads, so that the column rules enclose the
    // heads and not the heading.
    teilOben_ = y_;
    QStringList koepfe{QStringLiteral("Blatt")};
    for (qsizetype j = gruppe.erste; j <= gruppe.letzte; ++j) {
      koepfe << QString::number(j + 1) + u'.';
    }
    linie(QLineF(kanten.first(), y_, kanten.last(), y_));
    setzeZeile(koepfe, kanten, Schriftart::tabelleFett);
  }

  // The column rules of the part of the table on this page.
  void schliesseTeil(const QList<double>& kanten) {
    for (const double x : kanten) {
      linie(QLineF(x, teilOben_, x, y_));
    }
  }

  // The sheet number left and bold, the results right-aligned, so that their digits line up; a rule
  // under every row guides the eye along it.
  void setzeZeile(const QStringList& zellen, const QList<double>& kanten, Schriftart art) {
    const double textOben = y_ + (zeilenschritt - zeilenHoehe(art)) / 2;
    seite().stuecke.append(
        Text{{kanten[0] + zellRand, textOben}, Schriftart::tabelleFett, zellen[0]});
    for (qsizetype i = 1; i < zellen.size(); ++i) {
      // Cell i ends at kanten[i + 1]; stepping back by the padding and the text's own width aligns
      // it right.
      const double x = kanten[i + 1] - zellRand - textBreite(art, zellen[i]);
      seite().stuecke.append(Text{{x, textOben}, art, zellen[i]});
    }
    // The rule is drawn at the new y_, so it closes this row and is the top edge of the next.
    y_ += zeilenschritt;
    linie(QLineF(kanten.first(), y_, kanten.last(), y_));
  }

  void linie(const QLineF& linie) { seite().stuecke.append(Strich{linie}); }

  const Fragensatz& satz_;
  double nummernBreite_ = 0;
  QList<double> breiten_;
  QList<Seite> seiten_;
  double y_ = 0;
  double teilOben_ = 0;
};

}  // namespace

// Used for measuring and for setting alike, so a column is always wide enough for its texts.
QString ergebniszelle(const Aufgabe& aufgabe) {
  return ergebnisText(aufgabe.frage.sollWert, aufgabe.typ);
}

// Even an empty set gives a page with the title. The pages keep blatt = 0, which marks them as the
// results table.
QList<Seite> ergebnisSeiten(const Fragensatz& satz, Satzweise weise) {
  return Tabellensetzer(satz).setze(weise.beidseitig);
}

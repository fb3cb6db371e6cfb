// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/seitendruck.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "arbeitsblatt/pdfflaeche.h"
#include "sheet/blatt.h"

namespace {

// Draws finished pages onto a painter: zeichneSeiten scales each page to the device and hands its
// pieces in list order to Zeichner, which has one overload per kind of piece. Each overload sets
// the pen or font it needs, so no piece relies on what the one before it left behind.
class Zeichner {
 public:
  explicit Zeichner(QPainter& maler) : maler_(maler) {}

  void operator()(const Text& text) {
    const QFont font = schriftFuer(text.art);
    maler_.setFont(font);
    maler_.setPen(Qt::black);
    // The painter expects the baseline, while ort is the top left corner, hence the shift by the
    // ascent.
    maler_.drawText(text.ort + QPointF(0, QFontMetricsF(font).ascent()), text.text);
  }

  void operator()(const Absatz& absatz) {
    QTextLayout satz;
    setzeAbsatz(absatz, satz);
    maler_.setPen(Qt::black);
    satz.draw(&maler_, absatz.ort);
  }

  void operator()(const Rahmen& rahmen) {
    maler_.setPen(QPen(Qt::lightGray, 0.5));
    maler_.setBrush(Qt::NoBrush);
    maler_.drawRect(rahmen.rechteck);
  }

  void operator()(const Strich& strich) {
    maler_.setPen(QPen(Qt::gray, 0.5));
    maler_.drawLine(strich.linie);
  }

  void operator()(const Loesungsweg& weg) {
    // The surface holds back texts of table rows until its destructor at the latest, so it must
    // end here, while the painter still has this page's scale.
    PdfFlaeche flaeche(&maler_, weg.ecke, weg.aufgabe.loesungsHoehe);
    zeichneLoesungsweg(weg.aufgabe, flaeche);
  }

 private:
  QPainter& maler_;
};

}  // namespace

bool zeichneSeiten(QPainter& maler, QPagedPaintDevice& geraet, const QList<Seite>& seiten,
                   bool schonSeiten) {
  // The smaller ratio keeps the whole page on the paper with its proportions: a device of 1632 by
  // 2112 gives about 2.06 and 1.88, so 1.88 is used.
  const double faktor =
      std::min(geraet.width() / seitenmass::breite, geraet.height() / seitenmass::hoehe);
  bool neueSeite = schonSeiten;
  for (const Seite& seite : seiten) {
    // A painter starts on an open page, so the first one needs no newPage unless schonSeiten says
    // that pages were drawn before. On failure the pages already drawn remain.
    if (neueSeite && !geraet.newPage()) {
      return false;
    }
    neueSeite = true;
    // Without save and restore the scale would multiply from page to page.
    maler.save();
    maler.scale(faktor, faktor);
    Zeichner zeichner(maler);
    for (const Stueck& stueck : seite.stuecke) {
      std::visit(zeichner, stueck);
    }
    maler.restore();
  }
  return true;
}

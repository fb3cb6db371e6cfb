// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/pdfflaeche.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "sheet/blatt.h"
#include "sheet/breitenspeicher.h"
#include "sheet/schrift.h"

namespace {

// A class set measures the same few hundred texts thousands of times ("- entspricht -", the
// calculator note, the numbers), on a new surface for every question; the widths are kept for
// the run, per face.
Breitenspeicher& breiten() {
  static Breitenspeicher speicher(4096);
  return speicher;
}

}  // namespace

PdfFlaeche::PdfFlaeche(QPainter* maler, QPointF ursprung, int sichtbareHoehe)
    : maler_(maler),
      ursprung_(ursprung),
      sichtbareHoehe_(sichtbareHoehe),
      gesicht_(QStringLiteral("arial")),
      schrift_(blattschrift(gesicht_, pixel8Punkt)),
      masse_(schrift_) {}

void PdfFlaeche::reicht(int y) {
  unterkante_ = std::max(unterkante_, y);
}

void PdfFlaeche::fillRect(int x1, int y1, int x2, int y2) {
  const int breite = x2 - x1;
  const int hoehe = y2 - y1;
  if (maler_ == nullptr || breite <= 0 || hoehe <= 0) {
    return;
  }
  // The page is white already; only the frame can show, and the sheet clips the frame of the
  // clearing rectangle away, as the window does.
  const QRectF blatt(ursprung_, QSizeF(Blatt::breite, sichtbareHoehe_));
  const QRectF kanten[] = {{ursprung_.x() + x1, ursprung_.y() + y1, double(breite), 1.0},
                           {ursprung_.x() + x1, ursprung_.y() + y2 - 1, double(breite), 1.0},
                           {ursprung_.x() + x1, ursprung_.y() + y1, 1.0, double(hoehe)},
                           {ursprung_.x() + x2 - 1, ursprung_.y() + y1, 1.0, double(hoehe)}};
  for (const QRectF& kante : kanten) {
    const QRectF sichtbar = kante & blatt;
    if (!sichtbar.isEmpty()) {
      maler_->fillRect(sichtbar, Qt::black);
    }
  }
}

void PdfFlaeche::drawText(int x, int y, const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  reicht(y + static_cast<int>(std::ceil(masse_.height())));
  if (maler_ == nullptr || y >= sichtbareHoehe_ || x >= Blatt::breite) {
    return;
  }
  if (reihe_ >= 0) {
    wartende_.append({reihe_, x, y, text});
    return;
  }
  schreibe(x, y, text);
}

// With the current face: a worked solution keeps one face throughout.
void PdfFlaeche::schreibe(int x, int y, const QString& text) {
  // Nothing lies under a text on paper, so it needs no white cell of its own.
  maler_->setFont(schrift_);
  maler_->setPen(Qt::black);
  // Clipping costs a path in the PDF for every text, so only a text that crosses an edge of the
  // sheet is cut there.
  const bool ragtHeraus = x < 0 || y < 0 || x + textWidth(text) > Blatt::breite ||
                          y + masse_.height() > sichtbareHoehe_;
  if (ragtHeraus) {
    maler_->setClipRect(QRectF(ursprung_, QSizeF(Blatt::breite, sichtbareHoehe_)));
  }
  maler_->drawText(ursprung_ + QPointF(x, y + masse_.ascent()), text);
  if (ragtHeraus) {
    maler_->setClipping(false);
  }
}

void PdfFlaeche::leseReihe(int reihe) {
  reihe_ = reihe;
  if (reihe < 0) {
    schreibeWartende();
  }
}

void PdfFlaeche::schreibeWartende() {
  // Within a row the columns came from left to right; a stable sort keeps them so.
  std::stable_sort(wartende_.begin(), wartende_.end(),
                   [](const Wartend& a, const Wartend& b) { return a.reihe < b.reihe; });
  for (const Wartend& w : wartende_) {
    schreibe(w.x, w.y, w.text);
  }
  wartende_.clear();
}

PdfFlaeche::~PdfFlaeche() {
  schreibeWartende();
}

int PdfFlaeche::textWidth(const QString& text) {
  return breiten().breite(gesicht_ + u'\n' + text, [this, &text] {
    return static_cast<int>(std::ceil(masse_.horizontalAdvance(text)));
  });
}

void PdfFlaeche::moveTo(int x, int y) {
  stift_ = QPoint(x, y);
}

void PdfFlaeche::lineTo(int x, int y) {
  const QPoint von = stift_;
  stift_ = QPoint(x, y);
  reicht(std::max(von.y(), y) + 1);
  if (maler_ == nullptr) {
    return;
  }
  const QRectF blatt(ursprung_, QSizeF(Blatt::breite, sichtbareHoehe_));
  if (von.y() == y) {
    // A fraction bar: exactly the pixels from the pen up to, not including, the end point.
    const QRectF balken =
        QRectF(ursprung_.x() + std::min(von.x(), x), ursprung_.y() + y, std::abs(x - von.x()), 1) &
        blatt;
    if (!balken.isEmpty()) {
      maler_->fillRect(balken, Qt::black);
    }
    return;
  }
  maler_->setClipRect(blatt);
  maler_->setPen(QPen(Qt::black, 1));
  maler_->drawLine(ursprung_ + QPointF(von) + QPointF(0.5, 0.5),
                   ursprung_ + QPointF(x, y) + QPointF(0.5, 0.5));
  maler_->setClipping(false);
}

void PdfFlaeche::setFontName(const QString& name) {
  schreibeWartende();  // in the face they were measured in
  gesicht_ = name;
  schrift_ = blattschrift(name, pixel8Punkt);
  masse_ = QFontMetricsF(schrift_);
}

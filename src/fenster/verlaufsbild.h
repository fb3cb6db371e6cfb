// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "fortschritt/verlauf.h"

class QPainter;

// The share right per question area over the days, drawn by hand: Qt's own charts are not
// under a licence we can ship with. Each area has its own marker and dash, so that the plot
// reads in black and white and on a projector; a table beside it says the same in words.
//
// A year of days is some thousand smoothed strokes and markers, so the plot is drawn into a
// picture once per change of the data, the size, the font or the pixel ratio, and every paint
// after that copies the picture.
class Verlaufsbild : public QWidget {
  Q_OBJECT

 public:
  // A text and where it stands.
  struct Beschriftung {
    QRectF rechteck;
    QString text;
  };
  // Where everything goes, from the widget's size and font: laid out once per change of the
  // data, the size or the font, not on every paint.
  struct Anordnung {
    QRectF flaeche;                // the plot itself, 0 % at its bottom, 100 % at its top
    QList<Beschriftung> achse;     // 0 %, 50 %, 100 %
    QList<Beschriftung> tage;      // the days named below the plot
    QList<QRectF> legende;         // one entry per area: its sample and name
    QList<QList<QPointF>> punkte;  // per area, per day of its values: the marker's centre
  };

  explicit Verlaufsbild(QWidget* parent = nullptr);

  void zeige(QList<QList<Tageswert>> verlauf);
  QSize sizeHint() const override;
  const Anordnung& anordnung() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Anordnung ordne() const;
  void male(QPainter& maler) const;
  void vergiss();

  QList<QList<Tageswert>> verlauf_;
  mutable std::optional<Anordnung> anordnung_;
  QPixmap bild_;  // null until drawn for the current data, size and font
};

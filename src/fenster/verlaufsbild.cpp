// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/verlaufsbild.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <set>

#include "protokoll/zusammenfassung.h"

namespace {

constexpr int aussenRand = 8;
constexpr int achsenBreite = 50;  // room for "100 %" left of the plot
constexpr int legendenZeile = 18;
constexpr int legendenEinzug = 36;  // the line sample before each name
constexpr int fussHoehe = 18;       // the dates below the plot
constexpr double markerGroesse = 4.5;

const Qt::PenStyle striche[] = {Qt::SolidLine, Qt::DashLine,    Qt::DotLine,
                                Qt::SolidLine, Qt::DashDotLine, Qt::DashDotDotLine};

// One marker per area, told apart by shape, never only by colour.
void zeichneMarker(QPainter& maler, int bereich, QPointF mitte) {
  const double r = markerGroesse;
  maler.save();
  maler.setPen(QPen(Qt::black, 1.2));
  switch (bereich) {
    case 0:
      maler.setBrush(Qt::black);
      maler.drawEllipse(mitte, r, r);
      break;
    case 1:
      maler.setBrush(Qt::white);
      maler.drawEllipse(mitte, r, r);
      break;
    case 2:
      maler.setBrush(Qt::black);
      maler.drawRect(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r));
      break;
    case 3:
      maler.setBrush(Qt::white);
      maler.drawRect(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r));
      break;
    case 4: {
      maler.setBrush(Qt::black);
      const QPointF ecken[] = {{mitte.x(), mitte.y() - r - 1},
                               {mitte.x() + r + 1, mitte.y() + r},
                               {mitte.x() - r - 1, mitte.y() + r}};
      maler.drawPolygon(ecken, 3);
      break;
    }
    default:
      maler.drawLine(QPointF(mitte.x() - r, mitte.y() - r), QPointF(mitte.x() + r, mitte.y() + r));
      maler.drawLine(QPointF(mitte.x() - r, mitte.y() + r), QPointF(mitte.x() + r, mitte.y() - r));
      break;
  }
  maler.restore();
}

}  // namespace

Verlaufsbild::Verlaufsbild(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("im_verlauf"));
  setAccessibleName(QStringLiteral("Verlauf"));
  setAccessibleDescription(QStringLiteral(
      "Anteil richtiger Antworten je Aufgabenbereich und Tag; dieselben Werte stehen in der "
      "Tabelle daneben"));
  setMinimumSize(320, 280);
}

QSize Verlaufsbild::sizeHint() const {
  return {460, 300};
}

void Verlaufsbild::zeige(QList<QList<Tageswert>> verlauf) {
  verlauf_ = std::move(verlauf);
  update();
}

void Verlaufsbild::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.setRenderHint(QPainter::Antialiasing);
  maler.fillRect(rect(), Qt::white);
  maler.setPen(Qt::black);

  std::set<QDate> tageMenge;
  for (const QList<Tageswert>& bereich : verlauf_) {
    for (const Tageswert& wert : bereich) {
      tageMenge.insert(wert.tag);
    }
  }
  const QList<QDate> tage(tageMenge.begin(), tageMenge.end());
  // The legend in two columns when every name fits in half the width, else in one.
  const QList<Bereich>& namen = bereiche();
  const QFontMetrics masse = fontMetrics();
  int breitester = 0;
  for (const Bereich& bereich : namen) {
    breitester = std::max(breitester, masse.horizontalAdvance(bereich.name));
  }
  const int spalten = (width() - 2 * aussenRand) / 2 >= legendenEinzug + breitester + 8 ? 2 : 1;
  const int legendenHoehe =
      static_cast<int>((namen.size() + spalten - 1) / spalten) * legendenZeile + 6;
  const QRectF flaeche(achsenBreite, aussenRand, width() - achsenBreite - aussenRand,
                       height() - aussenRand - fussHoehe - legendenHoehe);
  if (flaeche.width() < 20 || flaeche.height() < 20) {
    return;
  }

  // The axis: 0 %, 50 % and 100 %, with light guide lines.
  for (int prozent : {0, 50, 100}) {
    const double y = flaeche.bottom() - flaeche.height() * prozent / 100.0;
    maler.setPen(QPen(Qt::lightGray, 0.8));
    maler.drawLine(QPointF(flaeche.left(), y), QPointF(flaeche.right(), y));
    maler.setPen(Qt::black);
    const QString text = QStringLiteral("%1 %").arg(prozent);
    maler.drawText(
        QPointF(flaeche.left() - 6 - masse.horizontalAdvance(text), y + masse.ascent() / 2.0),
        text);
  }
  maler.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
  maler.drawLine(flaeche.bottomLeft(), flaeche.topLeft());

  if (tage.isEmpty()) {
    maler.drawText(flaeche, Qt::AlignCenter, QStringLiteral("Noch keine Antworten"));
  }
  const auto xVon = [&](const QDate& tag) {
    const qsizetype i = tage.indexOf(tag);
    return tage.size() == 1 ? flaeche.center().x()
                            : flaeche.left() + 10 + (flaeche.width() - 20) * i / (tage.size() - 1);
  };
  if (!tage.isEmpty()) {
    const QString erster = tage.first().toString(QStringLiteral("dd.MM."));
    const QString letzter = tage.last().toString(QStringLiteral("dd.MM."));
    maler.drawText(QPointF(xVon(tage.first()) - masse.horizontalAdvance(erster) / 2.0,
                           flaeche.bottom() + masse.ascent() + 2),
                   erster);
    if (tage.size() > 1) {
      maler.drawText(QPointF(xVon(tage.last()) - masse.horizontalAdvance(letzter) / 2.0,
                             flaeche.bottom() + masse.ascent() + 2),
                     letzter);
    }
  }

  for (qsizetype b = 0; b < verlauf_.size(); ++b) {
    const int bereich = static_cast<int>(b);
    QPainterPath linie;
    for (qsizetype i = 0; i < verlauf_[b].size(); ++i) {
      const Tageswert& wert = verlauf_[b][i];
      const QPointF punkt(xVon(wert.tag), flaeche.bottom() - flaeche.height() * wert.anteil());
      if (i == 0) {
        linie.moveTo(punkt);
      } else {
        linie.lineTo(punkt);
      }
    }
    maler.setPen(QPen(Qt::black, bereich == 3 ? 2.2 : 1.2, striche[bereich % 6]));
    maler.setBrush(Qt::NoBrush);
    maler.drawPath(linie);
    for (const Tageswert& wert : verlauf_[b]) {
      zeichneMarker(maler, bereich,
                    QPointF(xVon(wert.tag), flaeche.bottom() - flaeche.height() * wert.anteil()));
    }
  }

  const double legendeOben = flaeche.bottom() + fussHoehe + 4;
  const double spalte = double(width() - 2 * aussenRand) / spalten;
  for (qsizetype b = 0; b < namen.size(); ++b) {
    const int bereich = static_cast<int>(b);
    const double x = aussenRand + (bereich % spalten) * spalte;
    const double y = legendeOben + (bereich / spalten) * legendenZeile + 8;
    maler.setPen(QPen(Qt::black, bereich == 3 ? 2.2 : 1.2, striche[bereich % 6]));
    maler.drawLine(QPointF(x, y), QPointF(x + 28, y));
    zeichneMarker(maler, bereich, QPointF(x + 14, y));
    maler.setPen(Qt::black);
    maler.drawText(QPointF(x + legendenEinzug, y + masse.ascent() / 2.0 - 1), namen[b].name);
  }
}

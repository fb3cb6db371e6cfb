// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/verlaufsbild.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <set>

#include "fenster/verlaufsmarker.h"
#include "protokoll/zusammenfassung.h"

namespace {

constexpr double aussenRand = 8;
constexpr double abstand = 6;       // between a text and what it names
constexpr double innenRand = 10;    // the first and last day stand this far inside the plot
constexpr double probeBreite = 28;  // the line sample before each name in the legend
// Steps between named days: a day, a few, a week or several, so that the names fall on
// days a pupil counts in.
constexpr int tagesSchritte[] = {1, 2, 3, 7, 14, 28, 56, 91, 182, 364};

const Qt::PenStyle striche[] = {Qt::SolidLine, Qt::DashLine,    Qt::DotLine,
                                Qt::SolidLine, Qt::DashDotLine, Qt::DashDotDotLine};

QPen linienStift(int bereich) {
  return QPen(Qt::black, bereich == 3 ? 2.2 : 1.2, striche[bereich % 6]);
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
  vergiss();
  update();
}

void Verlaufsbild::vergiss() {
  anordnung_.reset();
  bild_ = QPixmap();
}

void Verlaufsbild::resizeEvent(QResizeEvent* event) {
  vergiss();
  QWidget::resizeEvent(event);
}

void Verlaufsbild::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    vergiss();
  }
  QWidget::changeEvent(event);
}

const Verlaufsbild::Anordnung& Verlaufsbild::anordnung() const {
  if (!anordnung_) {
    anordnung_ = ordne();
  }
  return *anordnung_;
}

Verlaufsbild::Anordnung Verlaufsbild::ordne() const {
  Anordnung ordnung;
  const QFontMetricsF masse(font());
  const double zeile = masse.height();
  const QList<Bereich>& namen = bereiche();

  // The legend in two columns when every name fits in half the width, else in one.
  const double einzug = probeBreite + masse.averageCharWidth();
  double breitester = 0;
  for (const Bereich& bereich : namen) {
    breitester = std::max(breitester, masse.horizontalAdvance(bereich.name));
  }
  const double innen = width() - 2 * aussenRand;
  const int spalten = innen / 2 >= einzug + breitester + 2 * masse.averageCharWidth() ? 2 : 1;
  const auto reihen = (namen.size() + spalten - 1) / spalten;
  const double legendenZeile = std::max(zeile, 2 * markerGroesse + 4) + 2;

  // Room for the widest percentage on the left, for half a date on the right, for half of
  // "100 %" above the top line, and below for the dates and the legend.
  double achsenText = 0;
  for (int prozent : {0, 50, 100}) {
    achsenText = std::max(achsenText, masse.horizontalAdvance(QStringLiteral("%1 %").arg(prozent)));
  }
  const double tagBreite = masse.horizontalAdvance(QStringLiteral("00.00."));
  const double links = aussenRand + achsenText + abstand;
  const double rechts = width() - aussenRand - std::max(0.0, tagBreite / 2 - innenRand);
  const double oben = aussenRand + zeile / 2;
  const double legendeOben = height() - aussenRand - double(reihen) * legendenZeile;
  const double unten = legendeOben - abstand - zeile - abstand / 2;
  ordnung.flaeche = QRectF(QPointF(links, oben), QPointF(rechts, unten));
  if (ordnung.flaeche.width() < 20 || ordnung.flaeche.height() < 20) {
    ordnung.flaeche = QRectF();
    return ordnung;
  }
  const QRectF& flaeche = ordnung.flaeche;

  for (int prozent : {0, 50, 100}) {
    const QString text = QStringLiteral("%1 %").arg(prozent);
    const double breite = masse.horizontalAdvance(text);
    const double y = flaeche.bottom() - flaeche.height() * prozent / 100.0;
    ordnung.achse.append({QRectF(links - abstand - breite, y - zeile / 2, breite, zeile), text});
  }

  const double spaltenBreite = innen / spalten;
  for (qsizetype b = 0; b < namen.size(); ++b) {
    ordnung.legende.append(QRectF(aussenRand + double(b % spalten) * spaltenBreite,
                                  legendeOben + double(b / spalten) * legendenZeile,
                                  einzug + masse.horizontalAdvance(namen[b].name), legendenZeile));
  }

  std::set<QDate> tageMenge;
  for (const QList<Tageswert>& bereich : verlauf_) {
    for (const Tageswert& wert : bereich) {
      tageMenge.insert(wert.tag);
    }
  }
  if (tageMenge.empty()) {
    return ordnung;
  }
  // The days stand as far apart as the calendar has them: a week without practice looks like
  // a week.
  const QDate erster = *tageMenge.begin();
  const qint64 spanne = erster.daysTo(*tageMenge.rbegin());
  const double nutzbar = flaeche.width() - 2 * innenRand;
  const auto xVon = [&](const QDate& tag) {
    return spanne == 0
               ? flaeche.center().x()
               : flaeche.left() + innenRand + nutzbar * double(erster.daysTo(tag)) / double(spanne);
  };

  // As many dates as fit side by side, a round number of days apart, and always the last.
  const double platzJeTag = tagBreite + 1.5 * masse.averageCharWidth();
  const qint64 hoechstens = static_cast<qint64>(nutzbar / platzJeTag) + 1;
  QList<qint64> benannt{0};
  if (spanne > 0 && hoechstens >= 2) {
    const qint64 noetig = (spanne + hoechstens - 2) / (hoechstens - 1);
    qint64 schritt = noetig;
    for (const int rund : tagesSchritte) {
      if (rund >= noetig) {
        schritt = rund;
        break;
      }
    }
    for (qint64 tag = schritt; tag <= spanne; tag += schritt) {
      benannt.append(tag);
    }
    if (benannt.last() != spanne) {
      const double luecke = nutzbar * double(spanne - benannt.last()) / double(spanne);
      if (luecke < platzJeTag && benannt.size() > 1) {
        benannt.removeLast();
      }
      benannt.append(spanne);
    }
  }
  for (const qint64 tag : benannt) {
    const QDate datum = erster.addDays(tag);
    const QString text = datum.toString(QStringLiteral("dd.MM."));
    const double breite = masse.horizontalAdvance(text);
    ordnung.tage.append(
        {QRectF(xVon(datum) - breite / 2, flaeche.bottom() + abstand / 2, breite, zeile), text});
  }

  // Areas on the same point sit side by side, each marker whole.
  QMap<std::pair<int, int>, QList<std::pair<int, int>>> gleicheStelle;
  for (qsizetype b = 0; b < verlauf_.size(); ++b) {
    QList<QPointF> punkte;
    for (qsizetype i = 0; i < verlauf_[b].size(); ++i) {
      const Tageswert& wert = verlauf_[b][i];
      const QPointF punkt(xVon(wert.tag), flaeche.bottom() - flaeche.height() * wert.anteil());
      punkte.append(punkt);
      gleicheStelle[{static_cast<int>(std::lround(punkt.x())),
                     static_cast<int>(std::lround(punkt.y()))}]
          .append({static_cast<int>(b), static_cast<int>(i)});
    }
    ordnung.punkte.append(punkte);
  }
  for (const QList<std::pair<int, int>>& stelle : std::as_const(gleicheStelle)) {
    for (qsizetype j = 0; j < stelle.size() && stelle.size() > 1; ++j) {
      const auto [b, i] = stelle[j];
      ordnung.punkte[b][i].rx() +=
          (double(j) - double(stelle.size() - 1) / 2) * (2 * markerGroesse + 2);
    }
  }
  return ordnung;
}

void Verlaufsbild::paintEvent(QPaintEvent*) {
  if (size().isEmpty()) {
    return;
  }
  // A move to a screen of another pixel ratio changes neither size nor font.
  const qreal verhaeltnis = devicePixelRatioF();
  if (bild_.isNull() || bild_.devicePixelRatio() != verhaeltnis) {
    bild_ = QPixmap(size() * verhaeltnis);
    bild_.setDevicePixelRatio(verhaeltnis);
    QPainter maler(&bild_);
    maler.setFont(font());
    male(maler);
  }
  QPainter(this).drawPixmap(0, 0, bild_);
}

void Verlaufsbild::male(QPainter& maler) const {
  maler.setRenderHint(QPainter::Antialiasing);
  maler.fillRect(rect(), Qt::white);
  maler.setPen(Qt::black);
  const Anordnung& ordnung = anordnung();
  const QRectF& flaeche = ordnung.flaeche;
  if (flaeche.isEmpty()) {
    return;
  }

  // The axis: 0 %, 50 % and 100 %, with light guide lines.
  for (const Beschriftung& prozent : ordnung.achse) {
    const double y = prozent.rechteck.center().y();
    maler.setPen(QPen(Qt::lightGray, 0.8));
    maler.drawLine(QPointF(flaeche.left(), y), QPointF(flaeche.right(), y));
    maler.setPen(Qt::black);
    maler.drawText(prozent.rechteck, Qt::AlignRight | Qt::AlignVCenter, prozent.text);
  }
  maler.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
  maler.drawLine(flaeche.bottomLeft(), flaeche.topLeft());
  for (const Beschriftung& tag : ordnung.tage) {
    const double x = tag.rechteck.center().x();
    maler.drawLine(QPointF(x, flaeche.bottom()), QPointF(x, flaeche.bottom() + 3));
    maler.drawText(tag.rechteck, Qt::AlignHCenter | Qt::AlignTop, tag.text);
  }
  if (ordnung.tage.isEmpty()) {
    maler.drawText(flaeche, Qt::AlignCenter, QStringLiteral("Noch keine Antworten"));
  }

  Markerstempel stempel(maler.device()->devicePixelRatioF());
  for (qsizetype b = 0; b < ordnung.punkte.size(); ++b) {
    const int bereich = static_cast<int>(b);
    const QList<QPointF>& punkte = ordnung.punkte[b];
    if (punkte.isEmpty()) {
      continue;
    }
    // As single segments: Qt's raster engine fills those straight, dash by dash, with the
    // pattern going on from one to the next, where a path of them goes through its general
    // stroker at a cost that grows with the square of its points.
    QList<QLineF> strecken;
    strecken.reserve(punkte.size());
    for (qsizetype i = 1; i < punkte.size(); ++i) {
      strecken.append(QLineF(punkte[i - 1], punkte[i]));
    }
    maler.setPen(linienStift(bereich));
    maler.drawLines(strecken);
    for (const QPointF& punkt : punkte) {
      stempel.setze(maler, bereich, punkt);
    }
  }

  const QList<Bereich>& namen = bereiche();
  const double einzug = probeBreite + QFontMetricsF(font()).averageCharWidth();
  for (qsizetype b = 0; b < ordnung.legende.size(); ++b) {
    const int bereich = static_cast<int>(b);
    const QRectF& platz = ordnung.legende[b];
    const double y = platz.center().y();
    maler.setPen(linienStift(bereich));
    maler.drawLine(QPointF(platz.left(), y), QPointF(platz.left() + probeBreite, y));
    zeichneMarker(maler, bereich, QPointF(platz.left() + probeBreite / 2, y));
    maler.setPen(Qt::black);
    maler.drawText(platz.adjusted(einzug, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   namen[b].name);
  }
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/zoomstufen.h"

#include <QByteArray>
#include <QStringList>
#include <QtMath>
#include <algorithm>

namespace {

std::optional<int> eigeneStufe;

}  // namespace

int groessereStufe(int prozent) {
  const auto* stufe = std::upper_bound(zoomstufen.begin(), zoomstufen.end(), prozent);
  return stufe == zoomstufen.end() ? prozent : *stufe;
}

int kleinereStufe(int prozent) {
  const auto* stufe = std::lower_bound(zoomstufen.begin(), zoomstufen.end(), prozent);
  return stufe == zoomstufen.begin() ? prozent : *(stufe - 1);
}

int naechsteStufe(qreal prozent) {
  return *std::min_element(zoomstufen.begin(), zoomstufen.end(), [prozent](int a, int b) {
    return qAbs(a - prozent) < qAbs(b - prozent);
  });
}

std::optional<int> leseStufe(QByteArrayView text) {
  if (text.endsWith('%')) {
    text.chop(1);
  }
  // Digits only: toInt() would also take a sign or spaces.
  if (text.isEmpty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int prozent = text.toByteArray().toInt();
  if (std::find(zoomstufen.begin(), zoomstufen.end(), prozent) == zoomstufen.end()) {
    return std::nullopt;
  }
  return prozent;
}

QString stufenText() {
  QStringList stufen;
  for (const int stufe : zoomstufen) {
    stufen << QString::number(stufe);
  }
  const QString letzte = stufen.takeLast();
  return stufen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzte;
}

bool passtBei(QSize verfuegbar, QSize fensterBei100, QSize rahmen, int prozent) {
  const qreal faktor = prozent / 100.0;
  return qCeil(fensterBei100.width() * faktor) + rahmen.width() <= verfuegbar.width() &&
         qCeil(fensterBei100.height() * faktor) + rahmen.height() <= verfuegbar.height();
}

int passendeStufe(QSize verfuegbar, QSize fensterBei100, QSize rahmen, int gewuenscht) {
  int beste = zoomstufen.front();
  for (const int stufe : zoomstufen) {
    if (stufe <= gewuenscht && passtBei(verfuegbar, fensterBei100, rahmen, stufe)) {
      beste = stufe;
    }
  }
  return std::min(beste, gewuenscht);
}

void skaliereAlleFenster(int prozent) {
  // Qt reads these once, as the application starts. Without the desktop's factor and with the
  // font resolution of 96 pixels per inch the windows come out exactly as designed, and the one
  // factor of our own then scales geometry, fonts and pictures alike.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "96");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(prozent / 100.0));
  eigeneStufe = prozent;
}

std::optional<int> gewaehlteStufe() {
  return eigeneStufe;
}

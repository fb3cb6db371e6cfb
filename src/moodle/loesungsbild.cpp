// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "moodle/loesungsbild.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <algorithm>

#include "sheet/blatt.h"
#include "sheet/malflaeche.h"

namespace {

constexpr qreal dichte = 2.0;
constexpr qsizetype palettenGroesse = 256;

const QRgb* zeile(const QImage& bild, int y) {
  return reinterpret_cast<const QRgb*>(bild.constScanLine(y));
}

// The conversions are written out: Qt's own weigh the channels, apply colour spaces or dither,
// and the picture must come back exactly. Colours are numbered in the order the pixels show
// them, which is as fixed as the picture.

// A picture of at most two colours in one bit a pixel, read in a single pass, as the unsmoothed
// sheet needs it; an empty picture as soon as a third colour shows up.
QImage alsZweifarbig(const QImage& bild) {
  const int breite = bild.width();
  const int hoehe = bild.height();
  QImage ziel(bild.size(), QImage::Format_Mono);
  const QRgb erste = zeile(bild, 0)[0] | 0xFF000000U;
  QRgb zweite = erste;
  for (int y = 0; y < hoehe; ++y) {
    const QRgb* z = zeile(bild, y);
    uchar* bits = ziel.scanLine(y);
    std::fill(bits, bits + ziel.bytesPerLine(), uchar{0});
    for (int x0 = 0; x0 < breite; x0 += 8) {
      const int ende = std::min(x0 + 8, breite);
      // Most of a sheet is paper: eight pixels are compared without a branch first.
      bool nurErste = true;
      for (int x = x0; x < ende; ++x) {
        nurErste &= (z[x] | 0xFF000000U) == erste;
      }
      if (nurErste) {
        continue;
      }
      for (int x = x0; x < ende; ++x) {
        const QRgb p = z[x] | 0xFF000000U;
        if (p == erste) {
          continue;
        }
        if (zweite == erste) {
          zweite = p;
        } else if (p != zweite) {
          return {};
        }
        bits[x0 / 8] |= static_cast<uchar>(0x80U >> (x - x0));
      }
    }
  }
  ziel.setColorTable({erste, zweite});
  return ziel;
}

// Up to 256 colours; empty when there are more. A short list searched only where the colour
// changes is quicker than a hash on a sheet's long runs.
QList<QRgb> farbenVon(const QImage& bild) {
  const int breite = bild.width();
  const int hoehe = bild.height();
  QList<QRgb> farben;
  QRgb letzte = 0;
  for (int y = 0; y < hoehe; ++y) {
    const QRgb* z = zeile(bild, y);
    for (int x = 0; x < breite; ++x) {
      const QRgb p = z[x] | 0xFF000000U;
      if (p == letzte) {
        continue;
      }
      letzte = p;
      if (!farben.contains(p)) {
        if (farben.size() == palettenGroesse) {
          return {};
        }
        farben.append(p);
      }
    }
  }
  return farben;
}

bool nurGrau(const QList<QRgb>& farben) {
  return std::all_of(farben.cbegin(), farben.cend(),
                     [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); });
}

QImage alsGrau(const QImage& bild) {
  const int breite = bild.width();
  const int hoehe = bild.height();
  QImage ziel(bild.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < hoehe; ++y) {
    const QRgb* z = zeile(bild, y);
    uchar* grau = ziel.scanLine(y);
    for (int x = 0; x < breite; ++x) {
      grau[x] = static_cast<uchar>(qRed(z[x]));
    }
  }
  return ziel;
}

QImage alsPalette(const QImage& bild, const QList<QRgb>& farben) {
  const int breite = bild.width();
  const int hoehe = bild.height();
  QHash<QRgb, uchar> index;
  for (qsizetype i = 0; i < farben.size(); ++i) {
    index.insert(farben[i], static_cast<uchar>(i));
  }
  QImage ziel(bild.size(), QImage::Format_Indexed8);
  ziel.setColorTable(farben);
  for (int y = 0; y < hoehe; ++y) {
    const QRgb* z = zeile(bild, y);
    uchar* i = ziel.scanLine(y);
    for (int x = 0; x < breite; ++x) {
      i[x] = index.value(z[x] | 0xFF000000U);
    }
  }
  return ziel;
}

}  // namespace

QImage loesungsBild(const Variante& variante, QString& worte) {
  // Unsmoothed text leaves black and white only, which a PNG keeps in one bit a pixel: a fifth
  // of the bytes of smoothed gray, and drawn in whole pixels at twice the size it stays clear.
  MalFlaeche flaeche(QSize(Blatt::breite, Blatt::hoehe), dichte, false);
  // The solution window sets this face once before its first question.
  flaeche.setFontName(QStringLiteral("arial"));
  worte = zeichneLoesungsweg(variante, flaeche);
  return flaeche.bild();
}

QByteArray pngDaten(const QImage& bild) {
  const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
  QImage knapp;
  if (!rgb.isNull()) {
    knapp = alsZweifarbig(rgb);
  }
  if (knapp.isNull()) {
    const QList<QRgb> farben = farbenVon(rgb);
    if (farben.isEmpty()) {
      knapp = rgb;  // more colours than a palette holds
    } else if (nurGrau(farben)) {
      knapp = alsGrau(rgb);
    } else {
      knapp = alsPalette(rgb, farben);
    }
  }
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  QImageWriter schreiber(&puffer, "png");
  if (!schreiber.write(knapp)) {
    return {};
  }
  return daten;
}

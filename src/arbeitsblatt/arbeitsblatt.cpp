// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/arbeitsblatt.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <functional>

#include "arbeitsblatt/aufgabenliste.h"
#include "datei/dateipaar.h"
#include "arbeitsblatt/pdfflaeche.h"
#include "arbeitsblatt/seitenverteilung.h"
#include "datei/sicheredatei.h"
#include "sheet/blatt.h"
#include "sheet/realtext.h"
#include "sheet/schrift.h"

namespace {

// Page geometry in the sheet's pixels (96 per inch), so the worked solution keeps its size.
constexpr double pixelProZoll = 96.0;
constexpr double randLinks = 64;
constexpr double randRechts = 64;
constexpr double randOben = 56;
constexpr double randUnten = 80;
constexpr double fusszeileAbstand = 44;  // baseline of the page number above the page's foot
constexpr double arbeitsraum = 100;      // room to work below a question on the pupils' sheet
constexpr double zeilenHoehe = 26;
constexpr double blockAbstand = 18;

const QString gesicht = QStringLiteral("Liberation Sans");

QFont fett(int pixel) {
  QFont font = schrift(gesicht, pixel);
  font.setBold(true);
  return font;
}

struct Schriften {
  QFont titel = fett(22);
  QFont text = schrift(gesicht, 15);
  QFont nummer = fett(15);
  QFont fuss = schrift(gesicht, 12);
};

// One block of a page: its height, known before it is placed, and how to draw it at a height.
struct Block {
  double hoehe;
  std::function<void(double y)> zeichne;
};

QString nummer(int i) {
  return QString::number(i + 1) + u'.';
}

class Setzer {
 public:
  Setzer(QPainter& maler, QPagedPaintDevice& geraet, bool schonSeiten)
      : maler_(maler), geraet_(geraet), schonSeiten_(schonSeiten) {
    const double faktor = geraet.logicalDpiX() / pixelProZoll;
    maler_.scale(faktor, faktor);
    breite_ = geraet.width() / faktor;
    hoehe_ = geraet.height() / faktor;
  }

  double inhaltBreite() const { return breite_ - randLinks - randRechts; }

  // How far the text of question i stands right of its number: "12. " in bold.
  double einzug(int i) const {
    return QFontMetricsF(schriften_.nummer).horizontalAdvance(nummer(i) + u' ');
  }

  // A question as one paragraph: its number and its text, wrapped under the text's start. One
  // run of text keeps number and question together when the PDF is read as text.
  double absatz(double y, int i, const QString& text, bool zeichnen) {
    QTextLayout satz(nummer(i) + u' ' + text, schriften_.text);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    satz.setTextOption(option);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    satz.setFormats({{0, static_cast<int>(nummer(i).size()), fett}});
    satz.beginLayout();
    double hoehe = 0;
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
      const double x = hoehe == 0 ? 0 : einzug(i);
      zeile.setLineWidth(inhaltBreite() - x);
      zeile.setPosition(QPointF(x, hoehe));
      hoehe += zeile.height();
    }
    satz.endLayout();
    if (zeichnen) {
      maler_.setPen(Qt::black);
      satz.draw(&maler_, QPointF(randLinks, y));
    }
    return hoehe;
  }

  void text(double x, double y, const QFont& font, const QString& text) {
    maler_.setFont(font);
    maler_.setPen(Qt::black);
    maler_.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
  }

  // Sets the blocks of one document part, the first on a new page, with "Seite k von n" under
  // each page.
  void setze(const QList<Block>& bloecke, const QString& fusszeile) {
    QList<double> hoehen;
    for (const Block& block : bloecke) {
      hoehen << block.hoehe;
    }
    const QList<Platz> plaetze = verteileAufSeiten(hoehen, randOben, hoehe_ - randUnten);
    const int seiten = plaetze.isEmpty() ? 1 : plaetze.last().seite + 1;
    int seite = -1;
    for (qsizetype i = 0; i < bloecke.size(); ++i) {
      while (seite < plaetze[i].seite) {
        neueSeite();
        ++seite;
        fuss(fusszeile, seite + 1, seiten);
      }
      bloecke[i].zeichne(plaetze[i].y);
    }
  }

  const Schriften& schriften() const { return schriften_; }
  QPainter& maler() { return maler_; }

 private:
  void neueSeite() {
    if (schonSeiten_) {
      geraet_.newPage();
    }
    schonSeiten_ = true;
  }

  void fuss(const QString& fusszeile, int seite, int seiten) {
    const QString zeile = fusszeile + QStringLiteral(" – Seite %1 von %2").arg(seite).arg(seiten);
    const QFontMetricsF masse(schriften_.fuss);
    text(randLinks + (inhaltBreite() - masse.horizontalAdvance(zeile)) / 2,
         hoehe_ - fusszeileAbstand, schriften_.fuss, zeile);
  }

  QPainter& maler_;
  QPagedPaintDevice& geraet_;
  bool schonSeiten_;
  double breite_ = 0;
  double hoehe_ = 0;
  Schriften schriften_;
};

QList<Block> schuelerBlaetter(Setzer& s, int nummer, const QList<Aufgabe>& aufgaben) {
  const Schriften& f = s.schriften();
  QList<Block> bloecke;
  bloecke.append({36 + zeilenHoehe + 34, [&s, &f, nummer](double y) {
                    s.text(randLinks, y, f.titel,
                           QStringLiteral("Prozentrechnung – Arbeitsblatt Nr. %1").arg(nummer));
                    // Underscores, not drawn lines, so that the row reads as one line of text.
                    s.text(randLinks, y + 46, f.text,
                           QStringLiteral("Name: %1   Klasse: %2   Datum: %3")
                               .arg(QString(38, u'_'), QString(10, u'_'), QString(14, u'_')));
                  }});
  for (qsizetype i = 0; i < aufgaben.size(); ++i) {
    const QString& frage = aufgaben[i].frage.frageText;
    const int n = static_cast<int>(i);
    const double textHoehe = s.absatz(0, n, frage, false);
    bloecke.append({textHoehe + arbeitsraum + zeilenHoehe + blockAbstand,
                    [&s, &f, n, &frage, textHoehe](double y) {
                      s.absatz(y, n, frage, true);
                      s.text(randLinks + s.einzug(n), y + textHoehe + arbeitsraum, f.text,
                             QStringLiteral("Ergebnis: ") + QString(24, u'_'));
                    }});
  }
  return bloecke;
}

QList<Block> loesungsBlaetter(Setzer& s, int nummer, const QList<Aufgabe>& aufgaben,
                              const QList<int>& typen) {
  const Schriften& f = s.schriften();
  QList<Block> bloecke;
  bloecke.append({36 + 20, [&s, &f, nummer](double y) {
                    s.text(randLinks, y, f.titel,
                           QStringLiteral("Lösungen zu Arbeitsblatt Nr. %1").arg(nummer));
                  }});
  for (qsizetype i = 0; i < aufgaben.size(); ++i) {
    const Aufgabe& aufgabe = aufgaben[i];
    const int n = static_cast<int>(i);
    const double textHoehe = s.absatz(0, n, aufgabe.frage.frageText, false);
    const double blattOben = textHoehe + zeilenHoehe + 4;
    bloecke.append({blattOben + aufgabe.loesungsHoehe + blockAbstand,
                    [&s, &f, n, &aufgabe, &typen, textHoehe, blattOben](double y) {
                      s.absatz(y, n, aufgabe.frage.frageText, true);
                      s.text(randLinks + s.einzug(n), y + textHoehe + 2, f.nummer,
                             QStringLiteral("Ergebnis: ") + realText(aufgabe.frage.sollWert));
                      const QPointF ecke(randLinks + s.einzug(n), y + blattOben);
                      s.maler().setPen(QPen(Qt::lightGray, 0.5));
                      s.maler().setBrush(Qt::NoBrush);
                      s.maler().drawRect(
                          QRectF(ecke, QSizeF(Blatt::breite, aufgabe.loesungsHoehe)));
                      PdfFlaeche flaeche(&s.maler(), ecke, aufgabe.loesungsHoehe);
                      zeichneLoesungsweg(aufgabe, typen, flaeche);
                    }});
  }
  return bloecke;
}

// False if the PDF could not be set at all; whether its bytes arrived, the file checks.
bool schreibePdf(QIODevice& datei, const Auftrag& auftrag, Fassung fassung) {
  QPdfWriter schreiber(&datei);
  schreiber.setPageSize(QPageSize(QPageSize::A4));
  schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
  schreiber.setCreator(QStringLiteral("prozenttrainer"));
  schreiber.setTitle(fassung == Fassung::schueler
                         ? QStringLiteral("Prozentrechnung – Arbeitsblatt")
                         : QStringLiteral("Prozentrechnung – Lösungen zum Arbeitsblatt"));
  QPainter maler;
  if (!maler.begin(&schreiber)) {
    return false;
  }
  setzeArbeitsblaetter(maler, schreiber, auftrag, fassung);
  return maler.end();
}

QString keinPdf(const QString& pfad) {
  return QStringLiteral(
             "Die Datei „%1“ kann nicht geschrieben werden: Das PDF lässt sich nicht "
             "erzeugen.")
      .arg(pfad);
}

}  // namespace

void setzeArbeitsblaetter(QPainter& maler, QPagedPaintDevice& geraet, const Auftrag& auftrag,
                          Fassung fassung, bool schonSeiten) {
  maler.save();
  Setzer setzer(maler, geraet, schonSeiten);
  const QList<int> typen = typenliste(auftrag.arten);
  for (int k = 0; k < auftrag.klasse; ++k) {
    const int nummer = auftrag.nummer + k;
    const QList<Aufgabe> aufgaben = aufgabenDesTests(nummer, auftrag.aufgaben, typen);
    if (fassung == Fassung::schueler) {
      setzer.setze(schuelerBlaetter(setzer, nummer, aufgaben),
                   QStringLiteral("Arbeitsblatt Nr. %1").arg(nummer));
    } else {
      setzer.setze(loesungsBlaetter(setzer, nummer, aufgaben, typen),
                   QStringLiteral("Lösungen zu Arbeitsblatt Nr. %1").arg(nummer));
    }
  }
  maler.restore();
}

QString loesungsPfad(const QString& pfad) {
  QString stamm = pfad;
  if (stamm.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    stamm.chop(4);
  }
  return stamm + QStringLiteral("-loesungen.pdf");
}

bool schreibeArbeitsblaetter(const Auftrag& auftrag, const QString& pfad, QString& fehler) {
  Dateipaar paar(pfad, loesungsPfad(pfad));
  if (!paar.oeffne()) {
    fehler = paar.fehler();
    return false;
  }
  if (!schreibePdf(paar.erster(), auftrag, Fassung::schueler)) {
    fehler = keinPdf(pfad);
    return false;
  }
  if (!schreibePdf(paar.zweiter(), auftrag, Fassung::loesungen)) {
    fehler = keinPdf(loesungsPfad(pfad));
    return false;
  }
  if (!paar.uebernimm()) {
    fehler = paar.fehler();
    return false;
  }
  return true;
}

bool schreibeDruckdatei(const Auftrag& auftrag, const QString& pfad, const QPageLayout& seite,
                        const QString& titel, QString& fehler) {
  SichereDatei datei(pfad);
  if (!datei.oeffne()) {
    fehler = datei.fehler();
    return false;
  }
  QPdfWriter schreiber(&datei.geraet());
  schreiber.setPageLayout(seite);
  schreiber.setCreator(QStringLiteral("prozenttrainer"));
  schreiber.setTitle(titel);
  QPainter maler;
  if (!maler.begin(&schreiber)) {
    fehler = keinPdf(pfad);
    return false;
  }
  setzeArbeitsblaetter(maler, schreiber, auftrag, Fassung::schueler);
  setzeArbeitsblaetter(maler, schreiber, auftrag, Fassung::loesungen, true);
  if (!maler.end()) {
    fehler = keinPdf(pfad);
    return false;
  }
  if (!datei.uebernimm()) {
    fehler = datei.fehler();
    return false;
  }
  return true;
}

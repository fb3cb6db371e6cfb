// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/arbeitsblatt.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "arbeitsblatt/blattsetzer.h"
#include "arbeitsblatt/ergebnistabelle.h"
#include "arbeitsblatt/seitendruck.h"
#include "datei/dateipaar.h"
#include "datei/sicheredatei.h"

// Turns laid-out pages into PDF files, either as the pair of worksheet and answer key or as a
// single print file. Both ways run the same course: open the target, set the PDF through
// schreibePdf, then call uebernimm. A step that fails fills fehler and returns false, so uebernimm
// is reached only once the PDFs are set. One drawn question set feeds both files of the pair,
// which keeps the key matched to its sheet.
bool schreibePdf(QIODevice& datei, const QList<Seite>& seiten, const QPageLayout& seite,
                 const QString& titel) {
  QPdfWriter schreiber(&datei);
  // Set before the painter begins, because begin starts the first page with the layout in force at
  // that moment.
  schreiber.setPageLayout(seite);
  schreiber.setCreator(QStringLiteral("prozenttrainer"));
  schreiber.setTitle(titel);
  QPainter maler;
  if (!maler.begin(&schreiber)) {
    return false;
  }
  const bool gesetzt = zeichneSeiten(maler, schreiber, seiten);
  // end stands on the left so that it runs even when drawing failed; it closes the document while
  // schreiber still exists.
  return maler.end() && gesetzt;
}

QPageLayout a4Hochformat() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

namespace {

QString keinPdf(const QString& pfad) {
  return QStringLiteral(
             "Die Datei „%1“ kann nicht geschrieben werden: Das PDF lässt sich nicht "
             "erzeugen.")
      .arg(pfad);
}

}  // namespace

QList<Seite> seitenDerTeile(const Fragensatz& satz, Satzweise weise, Teile teile) {
  QList<Seite> seiten;
  if (teile.blaetter) {
    seiten += schuelerSeiten(satz, weise);
  }
  if (teile.loesungen) {
    seiten += loesungsSeiten(satz, weise);
  }
  if (teile.ergebnisse) {
    seiten += ergebnisSeiten(satz, weise);
  }
  return seiten;
}

QString loesungsPfad(const QString& pfad) {
  QString stamm = pfad;
  // "Blatt.PDF" also loses its ending and gives "Blatt-loesungen.pdf"; a name without the ending
  // is only extended. The 4 is the length of ".pdf".
  if (stamm.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    stamm.chop(4);
  }
  return stamm + QStringLiteral("-loesungen.pdf");
}

bool schreibeArbeitsblaetter(const Auftrag& auftrag, const QString& pfad, QString& fehler) {
  // Opened first: a name that cannot be written is said before a class set is laid out.
  Dateipaar paar(pfad, loesungsPfad(pfad));
  if (!paar.oeffne()) {
    fehler = paar.fehler();
    return false;
  }
  const Fragensatz satz = zieheFragensatz(auftrag);
  const QList<Seite> blaetter = seitenDerTeile(satz, auftrag.satzweise, {.blaetter = true});
  // The table is always part of the second file; nurErgebnisse only takes the worked solutions
  // out.
  const QList<Seite> loesungen = seitenDerTeile(
      satz, auftrag.satzweise, {.loesungen = !auftrag.nurErgebnisse, .ergebnisse = true});
  if (!schreibePdf(paar.erster(), blaetter, a4Hochformat(),
                   QStringLiteral("Prozentrechnung – Arbeitsblatt"))) {
    fehler = keinPdf(pfad);
    return false;
  }
  const QString titel = auftrag.nurErgebnisse
                            ? QStringLiteral("Prozentrechnung – Ergebnisse zum Arbeitsblatt")
                            : QStringLiteral("Prozentrechnung – Lösungen zum Arbeitsblatt");
  if (!schreibePdf(paar.zweiter(), loesungen, a4Hochformat(), titel)) {
    fehler = keinPdf(loesungsPfad(pfad));
    return false;
  }
  // Last on purpose: the early returns above leave without it, so one failed PDF also holds back
  // the other.
  if (!paar.uebernimm()) {
    fehler = paar.fehler();
    return false;
  }
  return true;
}

bool schreibeDruckdatei(const QList<Seite>& seiten, const QString& pfad, const QPageLayout& seite,
                        const QString& titel, QString& fehler) {
  SichereDatei datei(pfad);
  if (!datei.oeffne()) {
    fehler = datei.fehler();
    return false;
  }
  if (!schreibePdf(datei.geraet(), seiten, seite, titel)) {
    fehler = keinPdf(pfad);
    return false;
  }
  if (!datei.uebernimm()) {
    fehler = datei.fehler();
    return false;
  }
  return true;
}

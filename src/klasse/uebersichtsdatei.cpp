// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/uebersichtsdatei.h"

#include <QIODevice>
#include <QPageLayout>

#include "arbeitsblatt/arbeitsblatt.h"
#include "datei/dateipaar.h"
#include "datei/sicheredatei.h"
#include "klasse/klassenauswertung.h"
#include "klasse/uebersichtcsv.h"
#include "klasse/uebersichtsseiten.h"
#include "klasse/uebersichtstabellen.h"

namespace {

// Lays the overview out once and then writes it to disk. setzeUebersicht evaluates the class,
// builds one list of tables and hands that list and the same status line to both the page and the
// CSV layout. schreibeUebersicht takes the result and writes the PDF alone or the PDF with the
// CSV; either way the order is open, write, take over, and the first step that fails sets `fehler`
// and ends the call.
const QString titel = QStringLiteral("Klassenübersicht");

QString keinPdf(const QString& pfad) {
  return QStringLiteral(
             "Die Datei „%1“ kann nicht geschrieben werden: Das PDF lässt sich nicht erzeugen.")
      .arg(pfad);
}

}  // namespace

Uebersichtsausgabe setzeUebersicht(const Klassendaten& klasse, std::optional<int> testNummer,
                                   const QDate& heute) {
  const Klassenuebersicht uebersicht = werteAus(klasse, testNummer);
  const QList<Tabelle> tabellen = uebersichtsTabellen(uebersicht, klasse.meldungen());
  const QString stand =
      uebersichtsStand(heute, klasse.schueler().size(), klasse.dateien(), klasse.zeilen());
  // The flag follows the analysis werteAus really gave, not the mere presence of testNummer.
  return {uebersichtsSeiten(titel, stand, tabellen), uebersichtsCsv(titel, stand, tabellen),
          uebersicht.analyse.has_value()};
}

bool schreibeUebersicht(const Uebersichtsausgabe& ausgabe, const QString& pdf, const QString& csv,
                        QString& fehler) {
  if (csv.isEmpty()) {
    SichereDatei datei(pdf, SichereDatei::Zugriff::nurBesitzer);
    if (!datei.oeffne()) {
      fehler = datei.fehler();
      return false;
    }
    if (!schreibePdf(datei.geraet(), ausgabe.seiten, a4Hochformat(), titel)) {
      fehler = keinPdf(pdf);
      return false;
    }
    // Comes last on purpose: a return further up leaves without calling uebernimm().
    if (!datei.uebernimm()) {
      fehler = datei.fehler();
      return false;
    }
    return true;
  }
  Dateipaar paar(pdf, csv, SichereDatei::Zugriff::nurBesitzer);
  if (!paar.oeffne()) {
    fehler = paar.fehler();
    return false;
  }
  if (!schreibePdf(paar.erster(), ausgabe.seiten, a4Hochformat(), titel)) {
    fehler = keinPdf(pdf);
    return false;
  }
  // A write that fails is found when the pair is checked, which names the file.
  static_cast<void>(paar.zweiter().write(ausgabe.csv));
  if (!paar.uebernimm()) {
    fehler = paar.fehler();
    return false;
  }
  return true;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "moodle/moodlebank.h"

#include <QXmlStreamWriter>
#include <array>
#include <cstddef>

#include "datei/sicheredatei.h"
#include "generation/ergebnistext.h"
#include "generation/fragetypen.h"
#include "moodle/antwortwert.h"
#include "moodle/loesungsbild.h"
#include "protokoll/zusammenfassung.h"
#include "sheet/blatt.h"

namespace {

const QString wurzel = QStringLiteral("$course$/top/Prozentrechnung/");
const QString rundenHinweis = QStringLiteral(" Runde auf zwei Nachkommastellen.");

// Short and stable, after the generators' names: they make the idnumbers Moodle keeps.
QString kuerzel(int typ) {
  static const std::array<QString, letzterTyp> kuerzel = {
      QStringLiteral("PW"),   QStringLiteral("PWHT"), QStringLiteral("PWS"), QStringLiteral("GW"),
      QStringLiteral("GWHT"), QStringLiteral("PS"),   QStringLiteral("PSHT")};
  return kuerzel.at(static_cast<std::size_t>(typ - ersterTyp));
}

// The area names of the review. Types 1 and 3 share "Prozentwert"; each gets a subcategory
// named after the box "nur einfache Prozentsätze", so a teacher can leave the hard rates out
// of a quiz by choosing the subcategory.
QString kategorie(int typ) {
  for (const Bereich& bereich : bereiche()) {
    if (!bereich.typen.contains(typ)) {
      continue;
    }
    if (bereich.typen.size() == 1) {
      return bereich.name;
    }
    switch (typ) {
      case 1:
        return bereich.name + QStringLiteral("/einfache Prozentsätze");
      case 3:
        return bereich.name + QStringLiteral("/schwierige Prozentsätze");
      default:
        return bereich.name + u'/' + kuerzel(typ);
    }
  }
  return kuerzel(typ);
}

// The category as a reader names it: "Prozentwert, einfache Prozentsätze".
QString kategorieName(int typ) {
  return kategorie(typ).replace(u'/', QStringLiteral(", "));
}

// Text for an HTML field: escaped, and no-break spaces as entities, so that an editor which
// trims or normalises blanks keeps them.
QString html(const QString& text) {
  return text.toHtmlEscaped().replace(QChar(0x00A0), QStringLiteral("&nbsp;"));
}

void textElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
  xml.writeStartElement(name);
  xml.writeTextElement(QStringLiteral("text"), text);
  xml.writeEndElement();
}

// HTML goes into CDATA, as Moodle's own export writes it; the writer splits a "]]>" in it. The
// element stays open for what may follow its text, an embedded file.
void htmlElement(QXmlStreamWriter& xml, const QString& name, const QString& inhalt) {
  xml.writeStartElement(name);
  xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
  xml.writeStartElement(QStringLiteral("text"));
  xml.writeCDATA(inhalt);
  xml.writeEndElement();
}

// Banks of other numbers share the categories, and Moodle keeps the description of the first
// import; so it names no number.
void schreibeKategorie(QXmlStreamWriter& xml, int typ) {
  xml.writeStartElement(QStringLiteral("question"));
  xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
  textElement(xml, QStringLiteral("category"), wurzel + kategorie(typ));
  htmlElement(xml, QStringLiteral("info"),
              QStringLiteral("<p>Prozentrechnung: %1. Aufgaben aus dem Prozenttrainer, jede mit "
                             "ihrem Lösungsweg.</p>")
                  .arg(html(kategorieName(typ))));
  xml.writeEndElement();  // info
  xml.writeEndElement();  // question
}

void schreibeFrage(QXmlStreamWriter& xml, const Variante& variante, const QString& kennung) {
  const Antwortwert antwort = antwortwert(variante.frage.sollWert);
  const QString ergebnis = ergebnisText(variante.frage.sollWert, variante.typ);
  QString letzteZeile;
  const QByteArray png = pngDaten(loesungsBild(variante, letzteZeile));
  const QString bildName = QStringLiteral("loesung-%1.png").arg(kennung);

  xml.writeStartElement(QStringLiteral("question"));
  xml.writeAttribute(QStringLiteral("type"), QStringLiteral("numerical"));
  textElement(xml, QStringLiteral("name"), kennung + u' ' + kategorieName(variante.typ));

  QString frage = variante.frage.frageText.trimmed();
  if (antwort.gerundet) {
    frage += rundenHinweis;
  }
  htmlElement(xml, QStringLiteral("questiontext"), QStringLiteral("<p>%1</p>").arg(html(frage)));
  xml.writeEndElement();

  // The picture is shown at the sheet's size; it has twice the pixels for sharp screens.
  htmlElement(xml, QStringLiteral("generalfeedback"),
              QStringLiteral("<p>Ergebnis: %1</p>\n<p><img src=\"@@PLUGINFILE@@/%2\" alt=\"%3\" "
                             "width=\"%4\" height=\"%5\"></p>")
                  .arg(html(ergebnis), bildName, html(QStringLiteral("Lösungsweg: ") + letzteZeile))
                  .arg(Blatt::breite)
                  .arg(Blatt::hoehe));
  xml.writeStartElement(QStringLiteral("file"));
  xml.writeAttribute(QStringLiteral("name"), bildName);
  xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
  xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
  xml.writeCharacters(QString::fromLatin1(png.toBase64()));
  xml.writeEndElement();  // file
  xml.writeEndElement();  // generalfeedback

  xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
  xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
  xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
  xml.writeTextElement(QStringLiteral("idnumber"), kennung);

  xml.writeStartElement(QStringLiteral("answer"));
  xml.writeAttribute(QStringLiteral("fraction"), QStringLiteral("100"));
  xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
  xml.writeTextElement(QStringLiteral("text"), antwort.wert);
  xml.writeTextElement(QStringLiteral("tolerance"), antwort.toleranz);
  xml.writeEndElement();

  // With the unit typed in the answer box (showunits 0) and no penalty for leaving it out
  // (unitgradingtype 0), "25" and "25 %" both count. Moodle's "no units" (showunits 3) would
  // refuse "25 %" as not a number, so it is kept for the bare numbers of types 1 and 3.
  const QString einheit = einheitZeichen(einheitDesTyps(variante.typ));
  if (!einheit.isEmpty()) {
    xml.writeStartElement(QStringLiteral("units"));
    xml.writeStartElement(QStringLiteral("unit"));
    xml.writeTextElement(QStringLiteral("multiplier"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("unit_name"), einheit);
    xml.writeEndElement();
    xml.writeEndElement();
  }
  xml.writeTextElement(QStringLiteral("unitgradingtype"), QStringLiteral("0"));
  xml.writeTextElement(QStringLiteral("unitpenalty"), QStringLiteral("0"));
  xml.writeTextElement(QStringLiteral("showunits"),
                       einheit.isEmpty() ? QStringLiteral("3") : QStringLiteral("0"));
  xml.writeTextElement(QStringLiteral("unitsleft"), QStringLiteral("0"));
  xml.writeEndElement();  // question
}

QString pruefeAuftrag(const Bankauftrag& auftrag) {
  const auto bereichFehler = [](const QString& option, int wert, int von, int bis) {
    return QStringLiteral("%1: „%2“ ist keine ganze Zahl von %3 bis %4.")
        .arg(option)
        .arg(wert)
        .arg(von)
        .arg(bis);
  };
  if (auftrag.nummer < Testnummerzufall::kleinste || auftrag.nummer > Testnummerzufall::groesste) {
    return bereichFehler(QStringLiteral("--nummer"), auftrag.nummer, Testnummerzufall::kleinste,
                         Testnummerzufall::groesste);
  }
  if (auftrag.varianten < 1 || auftrag.varianten > Bankauftrag::hoechstensVarianten) {
    return bereichFehler(QStringLiteral("--varianten"), auftrag.varianten, 1,
                         Bankauftrag::hoechstensVarianten);
  }
  // typenliste() falls back to type 1 when nothing is chosen; a bank asks for a choice.
  if (!auftrag.arten.mitPW && !auftrag.arten.mitGW && !auftrag.arten.mitPS) {
    return QStringLiteral(
        "--typen: keine Aufgabenart gewählt; nötig ist mindestens eine von pw, gw und ps.");
  }
  return {};
}

}  // namespace

QList<Variante> bankVarianten(const Bankauftrag& auftrag, QString& fehler) {
  fehler = pruefeAuftrag(auftrag);
  if (!fehler.isEmpty()) {
    return {};
  }
  QList<Variante> alle;
  for (const int typ : typenliste(auftrag.arten)) {
    alle += zieheVarianten(auftrag.nummer, typ, auftrag.varianten, generatorFuer(typ));
  }
  return alle;
}

QByteArray moodleXml(int nummer, const QList<Variante>& varianten) {
  QByteArray daten;
  QXmlStreamWriter xml(&daten);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("quiz"));
  for (qsizetype i = 0; i < varianten.size();) {
    const int typ = varianten[i].typ;
    qsizetype ende = i;
    while (ende < varianten.size() && varianten[ende].typ == typ) {
      ++ende;
    }
    schreibeKategorie(xml, typ);
    for (qsizetype k = i; k < ende; ++k) {
      const QString kennung = QStringLiteral("%1-%2-%3")
                                  .arg(kuerzel(typ))
                                  .arg(nummer)
                                  .arg(k - i + 1, 3, 10, QLatin1Char('0'));
      schreibeFrage(xml, varianten[k], kennung);
    }
    i = ende;
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return daten;
}

QByteArray moodleBank(const Bankauftrag& auftrag, QString& fehler) {
  const QList<Variante> varianten = bankVarianten(auftrag, fehler);
  if (!fehler.isEmpty()) {
    return {};
  }
  return moodleXml(auftrag.nummer, varianten);
}

bool schreibeMoodleBank(const Bankauftrag& auftrag, const QString& pfad, QString& fehler) {
  // Before the pictures are drawn, which takes seconds for a large bank.
  fehler = pruefeZielpfad(pfad);
  if (!fehler.isEmpty()) {
    return false;
  }
  const QByteArray daten = moodleBank(auftrag, fehler);
  if (!fehler.isEmpty()) {
    return false;
  }
  SichereDatei datei(pfad);
  if (!datei.schreibeGanz(daten)) {
    fehler = datei.fehler();
    return false;
  }
  return true;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "moodle/moodlebank.h"

#include <QRegularExpression>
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
const QChar fest(0x00A0);

// The wrong unit is known to Moodle with this multiplier, so that a number typed with it is
// read a million times smaller and matches only the answer kept for it. Nobody types the
// million-fold value with the wrong unit by mistake.
const QString fernerFaktor = QStringLiteral("1000000");
constexpr int fernStellen = 6;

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

// A question text as the generator writes it has plain blanks in "3 000" and "70 %"; a web
// page may break the line there and tear a number apart.
QString festeLeerzeichen(QString text) {
  static const QRegularExpression gruppe(QStringLiteral("(?<=\\d) (?=\\d{3}(?!\\d))"));
  static const QRegularExpression einheit(QStringLiteral("(?<=\\d) (?=[%€])"));
  return text.replace(gruppe, fest).replace(einheit, fest);
}

// A decimal with a point, divided by 10^stellen exactly: "12.5" by 10^6 gives "0.0000125".
QString geteilt(const QString& wert, int stellen) {
  const bool negativ = wert.startsWith(u'-');
  const QString betrag = negativ ? wert.mid(1) : wert;
  const qsizetype punkt = betrag.contains(u'.') ? betrag.indexOf(u'.') : betrag.size();
  const QString ziffern = betrag.left(punkt) + betrag.mid(punkt + 1);
  const qsizetype neuerPunkt = punkt - stellen;
  QString ganz = neuerPunkt > 0 ? ziffern.left(neuerPunkt) : QString();
  QString bruch = neuerPunkt > 0 ? ziffern.mid(neuerPunkt) : QString(-neuerPunkt, u'0') + ziffern;
  while (ganz.size() > 1 && ganz.front() == u'0') {
    ganz.remove(0, 1);
  }
  if (ganz.isEmpty()) {
    ganz = QStringLiteral("0");
  }
  while (bruch.endsWith(u'0')) {
    bruch.chop(1);
  }
  const QString text = bruch.isEmpty() ? ganz : ganz + u'.' + bruch;
  return negativ && text != u"0" ? u'-' + text : text;
}

QString falscheEinheit(Einheit einheit) {
  switch (einheit) {
    case Einheit::euro:
      return einheitZeichen(Einheit::prozent);
    case Einheit::prozent:
      return einheitZeichen(Einheit::euro);
    case Einheit::keine:
      break;
  }
  return {};
}

void schreibeAntwort(QXmlStreamWriter& xml, const QString& anteil, const QString& wert,
                     const QString& toleranz, const QString& rueckmeldung) {
  xml.writeStartElement(QStringLiteral("answer"));
  xml.writeAttribute(QStringLiteral("fraction"), anteil);
  xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
  xml.writeTextElement(QStringLiteral("text"), wert);
  if (!rueckmeldung.isEmpty()) {
    htmlElement(xml, QStringLiteral("feedback"), rueckmeldung);
    xml.writeEndElement();
  }
  xml.writeTextElement(QStringLiteral("tolerance"), toleranz);
  xml.writeEndElement();
}

void schreibeEinheit(QXmlStreamWriter& xml, const QString& faktor, const QString& name) {
  xml.writeStartElement(QStringLiteral("unit"));
  xml.writeTextElement(QStringLiteral("multiplier"), faktor);
  xml.writeTextElement(QStringLiteral("unit_name"), name);
  xml.writeEndElement();
}

void schreibeFrage(QXmlStreamWriter& xml, const Variante& variante, const QString& kennung) {
  const Antwortwert antwort = antwortwert(variante.frage.sollWert);
  const QString ergebnis = ergebnisText(variante.frage.sollWert, variante.typ);
  QString worte;
  const QByteArray png = pngDaten(loesungsBild(variante, worte));
  const QString bildName = QStringLiteral("loesung-%1.png").arg(kennung);
  const QString einheit = einheitZeichen(einheitDesTyps(variante.typ));
  const QString falsche = falscheEinheit(einheitDesTyps(variante.typ));

  xml.writeStartElement(QStringLiteral("question"));
  xml.writeAttribute(QStringLiteral("type"), QStringLiteral("numerical"));
  textElement(xml, QStringLiteral("name"), kennung + u' ' + kategorieName(variante.typ));

  QString frage = festeLeerzeichen(variante.frage.frageText.trimmed());
  if (antwort.gerundet) {
    frage += rundenHinweis;
  }
  if (!einheit.isEmpty()) {
    frage += QStringLiteral(
                 " Die Einheit %1 darfst du mittippen oder weglassen; mit einer "
                 "falschen Einheit gibt es nur die halbe Punktzahl.")
                 .arg(einheit);
  }
  htmlElement(xml, QStringLiteral("questiontext"), QStringLiteral("<p>%1</p>").arg(html(frage)));
  xml.writeEndElement();

  // The alt text is the solution in words, as the program gives it to a screen reader, and
  // ends with the result in its unit.
  QString alt = QStringLiteral("Lösungsweg:");
  for (QString zeile : worte.split(u'\n', Qt::SkipEmptyParts)) {
    zeile = zeile.trimmed();
    if (!zeile.isEmpty() && !QStringLiteral(".:?!").contains(zeile.back())) {
      zeile += u'.';
    }
    alt += u' ' + zeile;
  }
  alt += QStringLiteral(" Ergebnis: ") + ergebnis;
  // The picture is shown at the sheet's size; it has twice the pixels for sharp screens.
  htmlElement(xml, QStringLiteral("generalfeedback"),
              QStringLiteral("<p>Ergebnis: %1</p>\n<p><img src=\"@@PLUGINFILE@@/%2\" alt=\"%3\" "
                             "width=\"%4\" height=\"%5\"></p>")
                  .arg(html(ergebnis), bildName, html(alt))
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

  // Moodle's unit penalty (unitgradingtype 1 or 2) takes the same points for a unit left out
  // as for a wrong one, and a separate unit field lists the right unit first. So the unit is
  // typed in the box and optional (unitgradingtype 0), and the wrong unit is graded by an
  // answer of its own, first, since Moodle takes the first answer that matches: the wrong unit
  // divides the number by a million, which only that answer matches, for half the marks.
  if (!falsche.isEmpty()) {
    schreibeAntwort(
        xml, QStringLiteral("50"), geteilt(antwort.wert, fernStellen),
        geteilt(antwort.toleranz, fernStellen),
        QStringLiteral("<p>Die Zahl stimmt, aber die Einheit nicht: gefragt ist %1.</p>")
            .arg(html(einheit)));
  }
  schreibeAntwort(xml, QStringLiteral("100"), antwort.wert, antwort.toleranz, {});

  // "25" and "25 %" both count (showunits 0, no penalty for leaving the unit out). Moodle's
  // "no units" (showunits 3) would refuse "25 %" as not a number, so it is kept for the bare
  // numbers of types 1 and 3.
  if (!einheit.isEmpty()) {
    xml.writeStartElement(QStringLiteral("units"));
    schreibeEinheit(xml, QStringLiteral("1"), einheit);
    schreibeEinheit(xml, fernerFaktor, falsche);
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

QString groessenHinweis(qint64 bytes) {
  constexpr qint64 kilo = 1024;
  constexpr qint64 mega = kilo * kilo;
  // Rounded up, so that a file just over the limit never reads as "2,0 MB".
  const qint64 kilobytes = (bytes + kilo - 1) / kilo;
  const qint64 zehntelMegabytes = (bytes * 10 + mega - 1) / mega;
  const QString groesse =
      kilobytes < kilo
          ? QStringLiteral("%1 kB").arg(kilobytes)
          : QStringLiteral("%1,%2 MB").arg(zehntelMegabytes / 10).arg(zehntelMegabytes % 10);
  QString text = QStringLiteral("Größe: %1.").arg(groesse);
  if (bytes > phpUploadGrenze) {
    text += QStringLiteral(
        " Moodle nimmt Dateien nur bis zur Upload-Grenze der Seite an, in der Grundeinstellung "
        "von PHP 2 MB: Dann muss die Grenze (upload_max_filesize und post_max_size) höher sein, "
        "oder weniger Fragen je Aufgabentyp (--varianten) machen die Datei kleiner.");
  }
  return text;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// One <question> of a bank as Moodle's importer sees it: its type, and the text of every
// element below it by its path ("answer/text", "generalfeedback/file"), attributes as
// "path@name".
struct GeleseneFrage {
  QString typ;
  QMap<QString, QString> felder;

  QString operator[](const QString& pfad) const { return felder.value(pfad); }
};

inline QList<GeleseneFrage> leseBank(const QByteArray& daten, QString& fehler) {
  QXmlStreamReader xml(daten);
  QList<GeleseneFrage> fragen;
  QStringList pfad;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      pfad << xml.name().toString();
      if (pfad.size() == 2 && pfad[1] == u"question") {
        fragen.append({xml.attributes().value(QLatin1String("type")).toString(), {}});
      }
      if (pfad.size() > 2) {
        const QString ort = pfad.mid(2).join(u'/');
        for (const QXmlStreamAttribute& a : xml.attributes()) {
          fragen.last().felder[ort + u'@' + a.name().toString()] = a.value().toString();
        }
      }
    } else if (xml.isEndElement()) {
      pfad.removeLast();
    } else if (xml.isCharacters() && pfad.size() > 2) {
      fragen.last().felder[pfad.mid(2).join(u'/')] += xml.text().toString();
    }
  }
  fehler = xml.hasError() ? xml.errorString() : QString();
  return fragen;
}

// What a browser shows of the escapes the bank writes into its HTML.
inline QString ohneHtmlEscapes(QString html) {
  html.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)));
  html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return html;
}

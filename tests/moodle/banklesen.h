// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

// One <question> of a bank as Moodle's importer sees it: its type, and the text of every
// element below it by its path ("answer/text", "generalfeedback/file"), attributes as
// "path@name". A repeated element is numbered from its second on: "answer#2/text",
// "units/unit#2/unit_name".
struct GeleseneFrage {
  QString typ;
  QMap<QString, QString> felder;

  QString operator[](const QString& pfad) const { return felder.value(pfad); }
};

inline QList<GeleseneFrage> leseBank(const QByteArray& daten, QString& fehler) {
  QXmlStreamReader xml(daten);
  QList<GeleseneFrage> fragen;
  QStringList pfad;
  QMap<QString, int> gesehen;  // per question: how often each path has started
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      QString name = xml.name().toString();
      if (pfad.size() == 1 && name == u"question") {
        fragen.append({xml.attributes().value(QLatin1String("type")).toString(), {}});
        gesehen.clear();
      }
      if (pfad.size() >= 2) {
        const int n = ++gesehen[(pfad.mid(2) << name).join(u'/')];
        if (n > 1) {
          name += u'#' + QString::number(n);
        }
      }
      pfad << name;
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

// The path of the k-th (from 1) of a repeated element: "answer", "answer#2".
inline QString kter(const QString& pfad, int k) {
  return k == 1 ? pfad : pfad + QStringLiteral("#%1").arg(k);
}

// How Moodle's numerical question grades a response typed in a German course, after its
// question type: blanks dropped, "," read as the decimal point (a "." makes commas thousands
// separators), the rest after the number taken as the unit; a listed unit divides the number
// by its multiplier. The first answer whose tolerance holds the divided value (unit right) or
// the value as typed (unit wrong or missing) gives its fraction, less the unit penalty where
// the unit was not right. -1 where Moodle refuses the response: no number, or a unit where the
// question takes none.
inline double moodleAnteil(const GeleseneFrage& f, QString eingabe) {
  eingabe.remove(u' ').remove(QChar(0x00A0));
  if (eingabe.contains(u'.') || eingabe.count(u',') > 1) {
    eingabe.remove(u',');
  } else {
    eingabe.replace(u',', u'.');
  }
  static const QRegularExpression zahl(
      QStringLiteral("^[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:e[-+]?\\d+)?"));
  const QRegularExpressionMatch m = zahl.match(eingabe);
  if (!m.hasMatch()) {
    return -1;
  }
  const double wert = m.captured().toDouble();
  const QString einheit = eingabe.mid(m.capturedLength());
  if (f[QStringLiteral("showunits")] == u"3" && !einheit.isEmpty()) {
    return -1;
  }
  std::optional<double> faktor;
  for (int k = 1; f.felder.contains(kter(QStringLiteral("units/unit"), k) + QStringLiteral("/unit_name")); ++k) {
    const QString p = kter(QStringLiteral("units/unit"), k);
    if (f[p + QStringLiteral("/unit_name")] == einheit) {
      faktor = 1.0 / f[p + QStringLiteral("/multiplier")].toDouble();
    }
  }
  const double geteilt = faktor ? wert * *faktor : wert;
  for (int k = 1; f.felder.contains(kter(QStringLiteral("answer"), k) + QStringLiteral("@fraction")); ++k) {
    const QString p = kter(QStringLiteral("answer"), k);
    const double soll = f[p + QStringLiteral("/text")].toDouble();
    const double toleranz = f[p + QStringLiteral("/tolerance")].toDouble();
    const double rand = toleranz + 1e-14 * std::max({toleranz, std::fabs(soll), 1e-14});
    const auto passt = [&](double x) { return soll - rand <= x && x <= soll + rand; };
    bool einheitRichtig = false;
    if (passt(geteilt)) {
      einheitRichtig = faktor.has_value();
    } else if (!passt(wert)) {
      continue;
    }
    double anteil = f[p + QStringLiteral("@fraction")].toDouble() / 100;
    if (!einheitRichtig) {
      const double abzug = f[QStringLiteral("unitpenalty")].toDouble();
      if (f[QStringLiteral("unitgradingtype")] == u"1") {
        anteil -= abzug * anteil;
      } else if (f[QStringLiteral("unitgradingtype")] == u"2") {
        anteil -= abzug;
      }
    }
    return std::max(anteil, 0.0);
  }
  return 0;
}

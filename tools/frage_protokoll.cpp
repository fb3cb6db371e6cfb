// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors

// Reads lines "TYP Z1 Z2 ... Zk" (a question type 1..7 and the results of that generator's own
// Random(n) draws, in order) and writes for each one JSON object on one line: the question, its
// expected answer, the draws asked for and every call the generator made on the sheet's
// surface. A bad line gives {"fehler": "..."} and the tool goes on; the exit code is 1 if any
// line failed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <charconv>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"

namespace {

// Raised for input the tool rejects itself: a word that is no integer, an unknown type or surplus
// draws. The message leaves out the line number, which main puts in front.
class Zeilenfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QByteArray jsonText(const QString& text) {
  QByteArray json = "\"";
  for (const char zeichen : text.toUtf8()) {
    // Plain char may be signed, so the byte of a UTF-8 umlaut could be negative and pass for a
    // control character below. As unsigned it is 128 or more and is copied through unchanged.
    const auto byte = static_cast<unsigned char>(zeichen);
    switch (zeichen) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (byte < 0x20) {
          json += QByteArray("\\u00") + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
          json += zeichen;
        }
    }
  }
  return json + "\"";
}

// Exact as a double, like "%.17g", but free of the locale's decimal separator.
QByteArray jsonZahl(Real6 wert) {
  // 17 significant digits with sign, point and exponent need at most 24 characters, so to_chars
  // does not run out of room.
  std::array<char, 40> puffer{};
  const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(),
                                  static_cast<double>(static_cast<long double>(wert)),
                                  std::chars_format::general, 17)
                        .ptr;
  return QByteArray(puffer.data(), ende - puffer.data());
}

// The returned views point into the caller's text, which must outlive them. Runs of blanks and
// tabs count as one separator, and a blank line gives an empty list.
std::vector<std::string_view> woerter(std::string_view zeile) {
  std::vector<std::string_view> ergebnis;
  std::size_t anfang = zeile.find_first_not_of(" \t");
  while (anfang != std::string_view::npos) {
    const std::size_t ende = zeile.find_first_of(" \t", anfang);
    // For the last word ende is npos; the huge length that results is cut by substr to the end of
    // the line.
    ergebnis.push_back(zeile.substr(anfang, ende - anfang));
    anfang = ende == std::string_view::npos ? ende : zeile.find_first_not_of(" \t", ende);
  }
  return ergebnis;
}

int ganzeZahl(std::string_view wort) {
  int zahl = 0;
  const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
  // from_chars stops quietly at the first foreign character, so "12a" would pass as 12 without the
  // end check. Values beyond int and a leading plus set the error code instead; a minus sign is
  // accepted.
  if (fehler != std::errc() || ende != wort.data() + wort.size()) {
    throw Zeilenfehler("\"" + std::string(wort) + "\" ist keine ganze Zahl");
  }
  return zahl;
}

QByteArray protokoll(int typ, const QList<int>& werte) {
  const Generator generator = generatorFuer(typ);
  if (generator == nullptr) {
    throw Zeilenfehler("unbekannter Fragetyp " + std::to_string(typ) + ", erlaubt sind " +
                       std::to_string(ersterTyp) + " bis " + std::to_string(letzterTyp));
  }
  SkriptZufall zufall(werte);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  const Frage frage = generator(zufall, blatt);
  // Can only be tested once the generator has run, since its draws decide how many values are used
  // up.
  if (zufall.uebrig() > 0) {
    throw Zeilenfehler("zu viele Züge: Typ " + std::to_string(typ) + " zieht " +
                       std::to_string(zufall.zuege().size()) + "-mal, die Zeile gibt " +
                       std::to_string(werte.size()) + " Werte");
  }

  QByteArray json = "{\"typ\": " + QByteArray::number(typ);
  json += ", \"frage\": " + jsonText(frage.frageText);
  json += ", \"sollWert\": " + jsonZahl(frage.sollWert);
  json += ", \"zuege\": [";
  for (qsizetype i = 0; i < zufall.zuege().size(); ++i) {
    const auto& [n, wert] = zufall.zuege().at(i);
    // The QByteArray around the bracket is needed because two C strings cannot be joined with +.
    // Draws (6, 3) and (10, 0) come out as [6,3],[10,0].
    json += (i > 0 ? "," : "") + QByteArray("[") + QByteArray::number(n) + "," +
            QByteArray::number(wert) + "]";
  }
  json += "], \"blatt\": [";
  for (qsizetype i = 0; i < flaeche.aufrufe().size(); ++i) {
    const Aufruf& aufruf = flaeche.aufrufe().at(i);
    json += (i > 0 ? ", " : "") + QByteArray("[") + jsonText(aufruf.name);
    for (const int zahl : aufruf.zahlen) {
      json += "," + QByteArray::number(zahl);
    }
    // A call without text ends after its numbers, with no null in its place.
    if (aufruf.text) {
      json += "," + jsonText(*aufruf.text);
    }
    json += "]";
  }
  return json + "]}";
}

// The line must hold at least one word, because front() on an empty list is undefined; main skips
// blank lines first. Draws are parsed before the type, so "x y" complains about y.
QByteArray protokollZeile(std::string_view zeile) {
  const std::vector<std::string_view> teile = woerter(zeile);
  QList<int> werte;
  for (std::size_t i = 1; i < teile.size(); ++i) {
    werte.append(ganzeZahl(teile[i]));
  }
  return protokoll(ganzeZahl(teile.front()), werte);
}

}  // namespace

int main() {
  bool mitFehler = false;
  std::string zeile;
  // Blank lines are counted too, so the number in an error message matches the input.
  for (int nummer = 1; std::getline(std::cin, zeile); ++nummer) {
    // getline leaves the carriage return of Windows line endings. woerter does not treat it as a
    // separator, so it would stick to the last word and make ganzeZahl fail.
    if (!zeile.empty() && zeile.back() == '\r') {
      zeile.pop_back();
    }
    if (woerter(zeile).empty()) {
      continue;  // blank lines only separate groups of lines
    }
    QByteArray ausgabe;
    // ausgabe is set only when the whole object is built, so a failure midway leaves no partial
    // JSON in the output. Catching std::exception also covers errors thrown by the generator or
    // its helpers.
    try {
      ausgabe = protokollZeile(zeile);
    } catch (const std::exception& fehler) {
      mitFehler = true;
      ausgabe =
          "{\"fehler\": " +
          jsonText("Zeile " + QString::number(nummer) + ": " + QString::fromUtf8(fehler.what())) +
          "}";
    }
    std::cout.write(ausgabe.constData(), ausgabe.size());
    std::cout << '\n';
  }
  std::cout.flush();
  return mitFehler ? 1 : 0;
}

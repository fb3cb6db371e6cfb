// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Fuzzes the reading of typed answers. Every input must be read without a crash or a hang; what
// is accepted must follow the answer syntax and carry the correctly rounded value; and every
// number text the program writes itself must read back to the nine-digit decimal it shows.
#include <QString>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "generation/antworttext.h"
#include "sheet/real6.h"
#include "sheet/realtext.h"

namespace {

[[noreturn]] void fehler(const char* was, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", was, text.c_str());
  std::abort();
}

// The answer syntax as a state machine, written apart from the reader so the two can disagree:
//   ^ *[+-]?([0-9]*,[0-9]*|[0-9]+)([Ee][+-]?[0-9]*)? *$
// (std::regex would recurse once per character and overflow the stack on long inputs.)
enum Zustand { anfang, vorzeichen, ganz, bruch, e, eVorzeichen, eZiffern, ende, falsch };

Zustand weiter(Zustand z, char c) {
  const bool ziffer = c >= '0' && c <= '9';
  const bool plusMinus = c == '+' || c == '-';
  const bool blank = c == ' ';
  switch (z) {
    case anfang:
      return blank ? anfang : plusMinus ? vorzeichen : ziffer ? ganz : c == ',' ? bruch : falsch;
    case vorzeichen:
      return ziffer ? ganz : c == ',' ? bruch : falsch;
    case ganz:
      return ziffer ? ganz : c == ',' ? bruch : (c | 32) == 'e' ? e : blank ? ende : falsch;
    case bruch:
      return ziffer ? bruch : (c | 32) == 'e' ? e : blank ? ende : falsch;
    case e:
      return plusMinus ? eVorzeichen : ziffer ? eZiffern : blank ? ende : falsch;
    case eVorzeichen:
    case eZiffern:
      return ziffer ? eZiffern : blank ? ende : falsch;
    case ende:
      return blank ? ende : falsch;
    case falsch:
      break;
  }
  return falsch;
}

// The parts of a text in the syntax, rebuilt in the C locale's notation for strtold.
struct Zerlegt {
  std::string vorzeichen, ganz, bruch, eVorzeichen, eZiffern;
  std::string c() const {
    const std::string mantisse = ganz.empty() && bruch.empty() ? "0" : ganz + "." + bruch;
    return vorzeichen + (mantisse == "." ? "0" : mantisse) + "e" + eVorzeichen +
           (eZiffern.empty() ? "0" : eZiffern);
  }
};

std::optional<Zerlegt> zerlege(const std::string& text) {
  Zerlegt teile;
  Zustand z = anfang;
  for (const char c : text) {
    z = weiter(z, c);
    switch (z) {
      case vorzeichen:
        teile.vorzeichen = c;
        break;
      case ganz:
        teile.ganz += c;
        break;
      case bruch:
        if (c != ',')
          teile.bruch += c;
        break;
      case eVorzeichen:
        teile.eVorzeichen = c;
        break;
      case eZiffern:
        teile.eZiffern += c;
        break;
      case falsch:
        return std::nullopt;
      default:
        break;
    }
  }
  if (z == anfang || z == vorzeichen) {
    return std::nullopt;
  }
  return teile;
}

bool gleich(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

void pruefeLesen(const QString& eingabe) {
  const std::optional<long double> gelesen = leseAntwort(eingabe);

  std::string text;
  for (const QChar zeichen : eingabe) {
    if (zeichen.unicode() >= 0x80 || zeichen.unicode() == 0) {
      if (gelesen) {
        fehler("Zeichen außerhalb der Syntax angenommen", eingabe.toStdString());
      }
      return;
    }
    text += static_cast<char>(zeichen.unicode());
  }
  if (const auto punkt = text.find('.'); punkt != std::string::npos) {
    text[punkt] = ',';
  }
  const std::optional<Zerlegt> teile = zerlege(text);
  if (!teile) {
    if (gelesen) {
      fehler("außerhalb der Syntax angenommen", text);
    }
    return;
  }

  // glibc's strtold rounds correctly; the reader must agree with it bit for bit, except that a
  // result below the normal range may read as 0.
  const std::string c = teile->c();
  const long double soll = std::strtold(c.c_str(), nullptr);
  if (std::isinf(soll)) {
    if (gelesen) {
      fehler("Wert über dem Bereich angenommen", text);
    }
    return;
  }
  if (!gelesen) {
    fehler("gültige Zahl abgelehnt", text);
  }
  if (std::fabs(soll) < LDBL_MIN) {
    if (*gelesen != 0 && !gleich(*gelesen, soll)) {
      fehler("winziger Wert falsch gelesen", text);
    }
    return;
  }
  if (!gleich(*gelesen, soll)) {
    fehler("Wert nicht korrekt gerundet", text);
  }
}

// The exact decimal digits of x (a double has at most 767 significant ones) cut to nine, the
// tenth digit 5 or more rounding up: the number the sheet and the verdict show.
std::string neunStellen(double x) {
  std::array<char, 900> puffer{};
  std::snprintf(puffer.data(), puffer.size(), "%.800e", std::fabs(x));
  const std::string exakt(puffer.data());
  std::string ziffern = exakt.substr(0, 1) + exakt.substr(2, 8);
  int exponent = std::atoi(exakt.c_str() + exakt.find('e') + 1);
  if (exakt[10] >= '5') {
    int i = 8;
    while (i >= 0 && ziffern[static_cast<std::size_t>(i)] == '9') {
      ziffern[static_cast<std::size_t>(i--)] = '0';
    }
    if (i < 0) {
      ziffern = "1" + ziffern.substr(0, 8);
      ++exponent;
    } else {
      ++ziffern[static_cast<std::size_t>(i)];
    }
  }
  return std::string(std::signbit(x) ? "-" : "") + ziffern + "e" + std::to_string(exponent - 8);
}

// Whatever realText writes is accepted, at both widths the program uses, and reads back to the
// correctly rounded value of its nine-digit decimal, so within 5e-9 of the value. Whether that
// value then stores as the Real6 nearest to the decimal is not provable in general: reading
// rounds to 64 bits first, as the program's answer check does too.
void pruefeRueckweg(long double roh) {
  Real6 wert;
  try {
    wert = roh;
  } catch (const Real6Ueberlauf&) {
    return;
  }
  const double x = static_cast<double>(static_cast<long double>(wert));
  const QString schmal = realText(wert, 1);
  const QString breit = realText(wert, 10);
  const std::string text = schmal.toStdString();
  if (breit.size() != std::max<qsizetype>(10, schmal.size()) || !breit.endsWith(schmal) ||
      breit.size() - schmal.size() !=
          static_cast<qsizetype>(breit.toStdString().find_first_not_of(' '))) {
    fehler("Breite 10 falsch aufgefüllt", breit.toStdString());
  }
  if (text.find_first_of(". ") != std::string::npos) {
    fehler("Punkt oder Blank im Zahltext", text);
  }
  const std::optional<long double> gelesen = leseAntwort(schmal);
  const std::optional<long double> gelesenBreit = leseAntwort(breit);
  if (!gelesen || !gelesenBreit) {
    fehler("eigener Zahltext abgelehnt", text);
  }
  if (!gleich(*gelesen, *gelesenBreit)) {
    fehler("Breite 10 liest anders", text);
  }
  if (x == 0) {
    if (*gelesen != 0) {
      fehler("0 falsch geschrieben", text);
    }
    return;
  }
  const long double soll = std::strtold(neunStellen(x).c_str(), nullptr);
  if (!gleich(*gelesen, soll)) {
    fehler(("nicht die neunstellige Dezimalzahl " + neunStellen(x)).c_str(), text);
  }
  const long double abstand = std::fabs(*gelesen - static_cast<long double>(x));
  if (abstand > 5e-9L * std::fabs(static_cast<long double>(x)) * (1 + 0x1p-60L)) {
    fehler("mehr als 5e-9 daneben", text);
  }
}

// A short decimal from the bytes: up to ten digits and a power of ten, so that ties at the
// tenth digit and carries through nines come up far more often than in raw bit patterns.
long double kurzeDezimalzahl(const std::uint8_t* daten, std::size_t groesse) {
  std::uint64_t ziffern = 0;
  std::memcpy(&ziffern, daten, std::min<std::size_t>(groesse, 5));
  const int exponent = static_cast<int>(daten[groesse > 5 ? 5 : 0] % 90) - 50;
  const std::string text =
      std::to_string(ziffern % 10'000'000'000ULL) + "e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const char* zeichen = reinterpret_cast<const char*>(daten);
  const auto laenge = static_cast<qsizetype>(groesse);
  pruefeLesen(QString::fromLatin1(zeichen, laenge));
  pruefeLesen(QString::fromUtf8(zeichen, laenge));

  if (groesse >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, daten, sizeof x);
    pruefeRueckweg(x);
  }
  if (groesse >= 1) {
    pruefeRueckweg(kurzeDezimalzahl(daten, groesse));
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/optionen.h"

#include <QStringList>
#include <cctype>

#include "datei/konsole.h"

// Helpers for reading command-line arguments and reporting on them. An argument is first split
// into option and value; when it carries no "=", the value is taken from the next argument, and
// numbers and kind lists are then checked as text. Nothing is printed while parsing: a failed
// check fills `fehler` and returns an empty optional or false, so the caller decides when to
// report.
bool gibAus(std::FILE* datei, const QString& text) {
  return schreibeText(datei, text);
}

void meldeFehler(const QString& text) {
  gibAus(stderr, QStringLiteral("prozenttrainer: ") + text);
}

// "--klasse" after "--arbeitsblatt" is a forgotten file name, not a file called "--klasse";
// "-3" is still a value, and a wrong one for every option that takes a number.
bool siehtAusWieOption(const QByteArray& wert) {
  return wert.startsWith('-') &&
         (wert.size() == 1 || !std::isdigit(static_cast<unsigned char>(wert[1])));
}

std::pair<QString, std::optional<QByteArray>> teileAngabe(const QByteArray& argument) {
  // Only the first "=" splits, so "--arbeitsblatt=a=b.pdf" gives the value "a=b.pdf". "--nummer="
  // gives an empty value, which is not the same as none. The value stays as bytes so that a file
  // name is not changed by decoding.
  if (const qsizetype gleich = argument.indexOf('='); argument.startsWith("--") && gleich > 0) {
    return {QString::fromUtf8(argument.left(gleich)), argument.mid(gleich + 1)};
  }
  return {QString::fromUtf8(argument), std::nullopt};
}

std::optional<QByteArray> naechsterWert(const QByteArrayList& argumente, qsizetype& i,
                                        const QString& option, QString& fehler) {
  if (i + 1 >= argumente.size()) {
    fehler = QStringLiteral("%1: der Wert fehlt.").arg(option);
    return std::nullopt;
  }
  if (siehtAusWieOption(argumente[i + 1])) {
    fehler = QStringLiteral("%1: der Wert fehlt; „%2“ ist selbst eine Angabe.")
                 .arg(option, QString::fromUtf8(argumente[i + 1]));
    return std::nullopt;
  }
  // `i` moves only on success, so the caller's loop skips the value it has consumed.
  return argumente[++i];
}

// A whole number from `von` to `bis`, or an error naming the option.
std::optional<int> zahl(const QString& option, const QString& wert, int von, int bis,
                        QString& fehler) {
  bool gut = false;
  const int n = wert.toInt(&gut);
  // toInt also clears `gut` on overflow and returns 0, which a range containing 0 would otherwise
  // accept.
  if (!gut || n < von || n > bis) {
    fehler = QStringLiteral("%1: „%2“ ist keine ganze Zahl von %3 bis %4.")
                 .arg(option, wert, QString::number(von), QString::number(bis));
    return std::nullopt;
  }
  return n;
}

bool leseTypen(const QString& wert, Aufgabenarten& arten, QString& fehler) {
  // Earlier choices are dropped, even if the list then proves wrong.
  arten = {false, false, false, false, true};
  const QStringList namen = wert.split(u',');
  for (const QString& name : namen) {
    const QString n = name.trimmed().toLower();
    if (n == u"pw") {
      arten.mitPW = true;
    } else if (n == u"gw") {
      arten.mitGW = true;
    } else if (n == u"ps") {
      arten.mitPS = true;
    } else if (n == u"ht") {
      arten.mitHT = true;
    } else if (n == u"schwer") {
      arten.nurEinfach = false;
    } else {
      // An empty entry ends here too, as in "pw,".
      fehler = QStringLiteral(
                   "--typen: unbekannter Aufgabentyp „%1“ (erlaubt sind pw, gw, ps, "
                   "ht und schwer, durch Kommas getrennt).")
                   .arg(name);
      return false;
    }
  }
  if (!arten.mitPW && !arten.mitGW && !arten.mitPS) {
    fehler = QStringLiteral(
        "--typen: ht und schwer verfeinern pw, gw und ps; nötig ist mindestens einer davon, "
        "etwa „pw,ht“.");
    return false;
  }
  return true;
}

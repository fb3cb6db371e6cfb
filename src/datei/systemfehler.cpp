// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/systemfehler.h"

#include <cerrno>

#include "datei/fehlernummern.h"

namespace {

// Turns an error number into a German sentence, or an empty string when it has none. systemGrund()
// builds on it and fills that gap with the number itself; leseGrund() answers the cases that read
// differently and leaves the rest to systemGrund(), and deutscherGrund() gets there from a text.
// The switch compares what gemeinsameFehlernummer() returns, not the number passed in.
QString bekannterGrund(int fehlernummer) {
  switch (gemeinsameFehlernummer(fehlernummer)) {
    // Worded for writing, so leseGrund() has to catch these two before it falls back on
    // systemGrund().
    case EACCES:
    case EPERM:
      return QStringLiteral("Es fehlen die Schreibrechte.");
    case EROFS:
      return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOSPC:
      return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case ENOENT:
      return QStringLiteral("Die Datei oder der Ordner fehlt.");
    case ENOTDIR:
      return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
      return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case EEXIST:
      return QStringLiteral("Die Datei gibt es schon.");
    case ENAMETOOLONG:
      return QStringLiteral("Der Name ist zu lang.");
    case ELOOP:
      return QStringLiteral("Zu viele symbolische Verweise hintereinander.");
    case EIO:
      return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case ENOMEM:
      return QStringLiteral("Der Arbeitsspeicher reicht nicht.");
    case EFBIG:
      return QStringLiteral("Die Datei wird zu groß.");
    case ETXTBSY:
    case EBUSY:
      return QStringLiteral("Die Datei ist gerade in Gebrauch.");
    // On Linux EWOULDBLOCK is the same number, so a case of its own would not compile there.
    case EAGAIN:
      return QStringLiteral("Die Datei ist gerade gesperrt; später noch einmal versuchen.");
    case EXDEV:
      return QStringLiteral("Die Datei liegt auf einem anderen Datenträger.");
    case ENXIO:
    case ENODEV:
      return QStringLiteral("Das Gerät dazu fehlt.");
    case EINVAL:
      return QStringLiteral("Der Name oder die Angabe ist ungültig.");
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTUNREACH:
      return QStringLiteral("Die Netzwerkverbindung zum Datenträger fehlt.");
    case EPIPE:
      return QStringLiteral("Die Gegenseite hat die Verbindung geschlossen.");
    default:
      return {};
  }
}

}  // namespace

QString systemGrund(int fehlernummer) {
  const QString grund = bekannterGrund(fehlernummer);
  // Names the number as it was passed in, not the one the switch compared.
  return grund.isEmpty() ? QStringLiteral("Das System meldet Fehler Nr. %1.").arg(fehlernummer)
                         : grund;
}

QString leseGrund(int fehlernummer) {
  switch (gemeinsameFehlernummer(fehlernummer)) {
    case EACCES:
    case EPERM:
      return QStringLiteral("Es fehlen die Leserechte.");
    case EFBIG:
    // Has a sentence only for reading; through systemGrund() it would come out as a bare number.
    case EOVERFLOW:
      return QStringLiteral("Die Datei ist zu groß.");
    default:
      return systemGrund(fehlernummer);
  }
}

QString deutscherGrund(const QString& systemText) {
  // 0 means the text matched no error; "Permission denied" gives EACCES and so the sentence about
  // write rights.
  const int nummer = fehlernummerZuText(systemText);
  return nummer != 0 ? systemGrund(nummer) : systemText;
}

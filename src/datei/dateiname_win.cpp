// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QStringList>

#include "datei/dateiname.h"

namespace {

// Checks a path name by name, after turning slashes into backslashes and cutting off the prefix,
// whose own characters would otherwise be refused. The first offending name decides the message.
constexpr char16_t ersteDruckbare = u' ';
const QString verboten = QStringLiteral("<>:\"|?*");

// The part of a path that is no name of a folder or file: "\\?\", "\\?\UNC\server\share",
// "\\server\share", "C:". Its question mark and colon are Windows' own.
qsizetype laengeDesAnfangs(const QString& pfad) {
  qsizetype anfang = 0;
  // The longer UNC form comes first because it also begins with the shorter "\\?\".
  for (const QString& lang :
       {QStringLiteral("\\\\?\\UNC\\"), QStringLiteral("\\\\?\\"), QStringLiteral("\\\\.\\")}) {
    if (pfad.startsWith(lang, Qt::CaseInsensitive)) {
      anfang = lang.size();
      break;
    }
  }
  if (anfang == 0 && pfad.startsWith(QLatin1String("\\\\"))) {
    anfang = 2;
  }
  // A start of 4 is "\\?\" or "\\.\", where a drive may follow; 2 and 8 are network paths. For
  // "\\server\share\a.txt" the start moves from 2 to 9 to 15, leaving "a.txt".
  if (anfang > 0 && anfang != 4) {
    // Server and share of a network path.
    for (int teil = 0; teil < 2 && anfang < pfad.size(); ++teil) {
      const qsizetype trenner = pfad.indexOf(u'\\', anfang);
      anfang = trenner < 0 ? pfad.size() : trenner + 1;
    }
    return anfang;
  }
  // Only this one colon is skipped: "C:\a:b" leaves "\a:b", and its colon is refused.
  if (pfad.size() >= anfang + 2 && pfad[anfang].isLetter() && pfad[anfang + 1] == u':') {
    anfang += 2;
  }
  return anfang;
}

}  // namespace

QString ungueltigerDateiname(const QString& pfad) {
  const QString windows = QDir::toNativeSeparators(pfad);
  // A leading, doubled or final backslash gives an empty name, which passes both checks.
  const QStringList namen = windows.mid(laengeDesAnfangs(windows)).split(u'\\');
  for (const QString& name : namen) {
    for (const QChar zeichen : name) {
      if (zeichen.unicode() < ersteDruckbare) {
        return QStringLiteral(
                   "Der Name „%1“ enthält ein Steuerzeichen, das Windows in Dateinamen nicht "
                   "erlaubt.")
            .arg(pfad);
      }
      if (verboten.contains(zeichen)) {
        return QStringLiteral(
                   "Der Name „%1“ enthält „%2“; Windows erlaubt in Dateinamen keines der Zeichen "
                   "< > : \" | ? *.")
            .arg(pfad, zeichen);
      }
    }
    // "." and ".." are steps in the path and may end in a dot; "a." may not.
    if (name != u"." && name != u".." && (name.endsWith(u'.') || name.endsWith(u' '))) {
      return QStringLiteral(
                 "Der Name „%1“ endet mit einem Punkt oder einem Leerzeichen, die Windows "
                 "weglässt; die Datei hieße dann anders.")
          .arg(pfad);
    }
  }
  return {};
}

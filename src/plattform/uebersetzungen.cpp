// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/uebersetzungen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString uebersetzungsName = QStringLiteral("qtUebersetzung");

// Qt's translations of its widgets and print dialogs are in "qtbase"; "qt" gathers them with
// those of modules we do not use, and is what an older installation may have alone.
bool lade(QCoreApplication& anwendung, const QLocale& sprache) {
  const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& datei : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
    auto* uebersetzung = new QTranslator(&anwendung);
    uebersetzung->setObjectName(uebersetzungsName);
    if (uebersetzung->load(sprache, datei, QStringLiteral("_"), ordner) &&
        QCoreApplication::installTranslator(uebersetzung)) {
      return true;
    }
    delete uebersetzung;
  }
  return false;
}

}  // namespace

void ladeQtUebersetzungen(QCoreApplication& anwendung) {
  // A translator removes itself from the application as it goes.
  qDeleteAll(anwendung.findChildren<QTranslator*>(uebersetzungsName, Qt::FindDirectChildrenOnly));
  const QLocale sprache;
  const bool qtsEigeneSprache =
      sprache.language() == QLocale::C || sprache.language() == QLocale::English;
  if (qtsEigeneSprache || !lade(anwendung, sprache)) {
    lade(anwendung, QLocale(QLocale::German, QLocale::Germany));
  }
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/startwache.h"

#include <cstdio>
#include <cstdlib>

#include "datei/konsole.h"

namespace {

constexpr int fehlerStatus = 2;

QString wacheMeldung;
std::function<void()> wacheAufraeumen;
QtMessageHandler wacheVorher = nullptr;

void fangeAbbruch(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  if (art != QtFatalMsg) {
    if (wacheVorher != nullptr) {
      wacheVorher(art, ort, text);
    }
    return;
  }
  schreibeText(stderr, wacheMeldung);
  if (wacheAufraeumen) {
    wacheAufraeumen();
  }
  // Returning would let Qt abort; exit() would run Qt's own cleanup under a half-built
  // application.
  std::_Exit(fehlerStatus);
}

}  // namespace

Startwache::Startwache(const QString& meldung, std::function<void()> aufraeumen) {
  wacheMeldung = QStringLiteral("prozenttrainer: ") + meldung + u'\n';
  wacheAufraeumen = std::move(aufraeumen);
  vorher = qInstallMessageHandler(fangeAbbruch);
  wacheVorher = vorher;
}

Startwache::~Startwache() {
  qInstallMessageHandler(vorher);
  wacheAufraeumen = nullptr;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/qtmeldungen.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

void nurSchwereFehler(QtMsgType art, const QMessageLogContext& /*ort*/, const QString& /*text*/) {
  if (art != QtFatalMsg) {
    return;
  }
  // Qt aborts once this returns; a Startwache, where one stands, has said more already.
  std::fputs(
      "prozenttrainer: Qt ist mit einem schweren Fehler abgebrochen. Mit "
      "PROZENTTRAINER_QT_MELDUNGEN=1 nennt Qt den Grund (auf Englisch).\n",
      stderr);
  std::fflush(stderr);
}

}  // namespace

void filtereQtMeldungen() {
  if (qEnvironmentVariableIntValue("PROZENTTRAINER_QT_MELDUNGEN") == 1 ||
      qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
    return;
  }
  qInstallMessageHandler(nurSchwereFehler);
}

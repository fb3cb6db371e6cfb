// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/programm.h"

#include <QApplication>

#include "arbeitsblatt/befehlszeile.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/okbottomdlg.h"
#include "sheet/fm_loesung.h"

TForm1* Form1 = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;
TFm_loesung* Fm_loesung = nullptr;

void erzeugeFenster() {
  Form1 = new TForm1();
  OKBottomDlg = new TOKBottomDlg(Form1);
  Fm_loesung = new TFm_loesung(Form1);
}

void zerstoereFenster() {
  delete Form1;  // takes the two dialogs with it
  Form1 = nullptr;
  OKBottomDlg = nullptr;
  Fm_loesung = nullptr;
}

namespace {

// Our options are long ones ("--arbeitsblatt", "--help") or "-h"; Qt's own ("-platform",
// "-style", ...) have one dash and still reach the drill's QApplication.
bool fuerArbeitsblaetter(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument.startsWith("--") || argument == "-h") {
      return true;
    }
  }
  return false;
}

}  // namespace

int programm(int argc, char* argv[]) {
  // The drill itself takes no arguments of its own; ours are for the worksheets, without a window.
  if (fuerArbeitsblaetter(argc, argv)) {
    QByteArrayList argumente;
    for (int i = 1; i < argc; ++i) {
      argumente << QByteArray(argv[i]);
    }
    return befehlszeilenProgramm(argv[0], argumente);
  }
  QApplication anwendung(argc, argv);
  QApplication::setApplicationName(QStringLiteral("prozenttrainer"));
  // Lets the desktop tie the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.prozenttrainer.Prozenttrainer"));
  erzeugeFenster();
  Form1->show();
  const int ergebnis = QApplication::exec();
  zerstoereFenster();
  return ergebnis;
}

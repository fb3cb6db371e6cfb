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

int programm(int argc, char* argv[]) {
  // The drill itself takes no arguments; any argument is for the worksheets, without a window.
  if (argc > 1) {
    return befehlszeilenProgramm(argc, argv);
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

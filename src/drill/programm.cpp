// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/programm.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "arbeitsblatt/befehlszeile.h"
#include "ausfuhr/ausfuhrbefehl.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/fortschrittmenue.h"
#include "drill/lehrkraefte.h"
#include "drill/okbottomdlg.h"
#include "drill/startpruefung.h"
#include "plattform/endesignale.h"
#include "plattform/ersatzheim.h"
#include "plattform/startwache.h"
#include "plattform/uebersetzungen.h"
#include "sheet/fm_loesung.h"

TForm1* Form1 = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;
TFm_loesung* Fm_loesung = nullptr;

void erzeugeFenster() {
  Form1 = new TForm1();
  OKBottomDlg = new TOKBottomDlg(Form1);
  Fm_loesung = new TFm_loesung(Form1);
  // The menus of the added windows come after the drill's own.
  erstelleLehrkraefteMenue(*Form1);
  erstelleFortschrittMenue(*Form1);
}

void zerstoereFenster() {
  delete Form1;  // takes the two dialogs with it
  Form1 = nullptr;
  OKBottomDlg = nullptr;
  Fm_loesung = nullptr;
}

namespace {

constexpr int fehlerStatus = 2;

void melde(const QString& text) {
  std::fputs((QStringLiteral("prozenttrainer: ") + text + u'\n').toUtf8().constData(), stderr);
}

QString ohneAnzeigeHinweis() {
  return QStringLiteral(
      "Arbeitsblätter schreibt „prozenttrainer --arbeitsblatt DATEI.pdf“ auch ohne Anzeige.");
}

int arbeitsblattProgramm(char* programmName, const QByteArrayList& argumente) {
  Ersatzheim heim;
  const Startwache wache(
      QStringLiteral("Qt ist mit einem schweren Fehler abgebrochen; die Arbeitsblätter sind "
                     "nicht geschrieben."),
      [&heim] { heim.raeumeAuf(); });
  if (istAusfuhr(argumente)) {
    return ausfuhrProgramm(programmName, argumente);
  }
  return befehlszeilenProgramm(programmName, argumente);
}

int uebungsProgramm(int& argc, char* argv[]) {
  Endesignale ende;
  Ersatzheim heim;
  auto wache = std::make_unique<Startwache>(
      QStringLiteral("Das Fenster des Übungsprogramms lässt sich nicht öffnen: Qt erreicht die "
                     "Anzeige nicht oder kennt die gewählte Plattform nicht.\n") +
          ohneAnzeigeHinweis(),
      [&heim] { heim.raeumeAuf(); });
  QApplication anwendung(argc, argv);
  ladeQtUebersetzungen(anwendung);
  wache.reset();
  // What Qt has left of the arguments it did not take, "-geometry" away from X11 for one.
  if (argc > 1) {
    melde(QStringLiteral("Qt hat die Angabe „%1“ nicht verstanden.\nHilfe gibt „prozenttrainer "
                         "--help“.")
              .arg(QString::fromUtf8(argv[1])));
    return fehlerStatus;
  }
  QApplication::setApplicationName(QStringLiteral("prozenttrainer"));
  // Lets the desktop tie the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.prozenttrainer.Prozenttrainer"));
  ende.verbinde(anwendung);
  erzeugeFenster();
  Form1->show();
  const int ergebnis = QApplication::exec();
  zerstoereFenster();
  return ergebnis;
}

}  // namespace

int programm(int argc, char* argv[]) {
  QByteArrayList argumente;
  for (int i = 1; i < argc; ++i) {
    argumente << QByteArray(argv[i]);
  }
  const Aufruf aufruf = leseAufruf(argumente);
  if (aufruf.fuerArbeitsblaetter) {
    return arbeitsblattProgramm(argv[0], argumente);
  }
  if (!aufruf.fehler.isEmpty()) {
    melde(aufruf.fehler + QStringLiteral("\nHilfe gibt „prozenttrainer --help“."));
    return fehlerStatus;
  }
  if (const QString fehlt = fehlendeAnzeige(aufruf); !fehlt.isEmpty()) {
    melde(fehlt + u'\n' + ohneAnzeigeHinweis());
    return fehlerStatus;
  }
  return uebungsProgramm(argc, argv);
}

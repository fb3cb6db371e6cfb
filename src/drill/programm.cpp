// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/programm.h"

#include <QApplication>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "arbeitsblatt/befehlszeile.h"
#include "arbeitsblatt/optionen.h"
#include "ausfuhr/ausfuhrbefehl.h"
#include "ausfuhr/speicherschutz.h"
#include "datei/systemfehler.h"
#include "drill/ansichtmenue.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/fortschrittmenue.h"
#include "drill/lehrkraefte.h"
#include "drill/neustartwahl.h"
#include "drill/okbottomdlg.h"
#include "drill/startpruefung.h"
#include "drill/tutorhilfe.h"
#include "plattform/endesignale.h"
#include "plattform/ersatzheim.h"
#include "plattform/neustart.h"
#include "plattform/qtmeldungen.h"
#include "plattform/startwache.h"
#include "plattform/uebersetzungen.h"
#include "plattform/zoomstufen.h"
#include "sheet/fm_loesung.h"

TForm1* Form1 = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;
TFm_loesung* Fm_loesung = nullptr;

void erzeugeFenster() {
  Form1 = new TForm1();
  OKBottomDlg = new TOKBottomDlg(Form1);
  Fm_loesung = new TFm_loesung(Form1);
  // The menus of the added windows come after the drill's own.
  erstelleFortschrittMenue(*Form1);
  erstelleTutorhilfe(*Form1);
  erstelleLehrkraefteMenue(*Form1);
  erstelleAnsichtMenue(*Form1);
}

void zerstoereFenster() {
  delete Form1;  // takes the two dialogs with it
  Form1 = nullptr;
  OKBottomDlg = nullptr;
  Fm_loesung = nullptr;
}

namespace {

constexpr int fehlerStatus = 2;
// The size and the drill's choices a start hands to the one it starts in its place; read and
// removed at once.
constexpr char neustartVariable[] = "PROZENTTRAINER_NEUSTART_ZOOM";
constexpr char wahlVariable[] = "PROZENTTRAINER_NEUSTART_WAHL";

// How the drill ended: with a status, or asking to be started anew at a size with its choices.
struct Ende {
  int status = 0;
  std::optional<int> neustartBei;
  QByteArray wahl;
};

void melde(const QString& text) {
  meldeFehler(text + u'\n');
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
  return befehlszeilenProgramm(programmName, argumente, speicherDateien());
}

// The size of this start: the one the start before handed over, else "--zoom", else the saved
// one. Without any, Qt follows the desktop's scale.
std::optional<int> stufeFuerDiesenStart(const Startaufruf& aufruf) {
  const std::optional<int> uebergeben = leseStufe(qgetenv(neustartVariable));
  qunsetenv(neustartVariable);
  if (uebergeben) {
    return uebergeben;
  }
  return aufruf.zoom ? aufruf.zoom : gespeicherteStufe();
}

Ende uebungsProgramm(char* programmName, const Startaufruf& aufruf) {
  Endesignale ende;
  Ersatzheim heim;  // first: the saved size may lie in it
  const std::optional<int> stufe = stufeFuerDiesenStart(aufruf);
  if (stufe) {
    skaliereAlleFenster(*stufe);
  }
  // Qt takes its options out of these and must not see "--zoom".
  QByteArrayList qtArgumente = QByteArrayList{programmName} + aufruf.ohneZoom;
  std::vector<char*> argv;
  for (QByteArray& argument : qtArgumente) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  int argc = static_cast<int>(qtArgumente.size());
  auto wache = std::make_unique<Startwache>(
      QStringLiteral("Das Fenster des Übungsprogramms lässt sich nicht öffnen: Qt erreicht die "
                     "Anzeige nicht oder kennt die gewählte Plattform nicht.\n") +
          ohneAnzeigeHinweis(),
      [&heim] { heim.raeumeAuf(); });
  QApplication anwendung(argc, argv.data());
  wache.reset();
  // What Qt has left of the arguments it did not take, "-geometry" away from X11 for one.
  if (argc > 1) {
    melde(QStringLiteral("Qt hat die Angabe „%1“ nicht verstanden.\nHilfe gibt „prozenttrainer "
                         "--help“.")
              .arg(QString::fromUtf8(argv[1])));
    return {fehlerStatus, {}, {}};
  }
  QApplication::setApplicationName(QStringLiteral("prozenttrainer"));
  // Lets the desktop tie the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.prozenttrainer.Prozenttrainer"));
  ende.verbinde(anwendung);
  const QByteArray wahl = qgetenv(wahlVariable);
  qunsetenv(wahlVariable);
  erzeugeFenster();
  if (stufe) {
    // Held to the screen, only ever smaller, so that starts anew cannot go on and on.
    if (const int gehalten = gehalteneStufe(*Form1, *stufe); gehalten < *stufe) {
      // The size saved is the size shown.
      if (gespeicherteStufe() == stufe) {
        speichereStufe(gehalten);
      }
      zerstoereFenster();
      return {0, gehalten, wahl};
    }
  } else if (!passtJetzt(*Form1)) {
    // The desktop's own scale (its Xft.dpi, say) is held to the screen just as ours: the start
    // anew shows the largest of our sizes up to it that fits, and from then on ours.
    const int gehalten = gehalteneStufe(*Form1, gezeigteStufe(*Form1));
    zerstoereFenster();
    return {0, gehalten, wahl};
  }
  Form1->show();
  if (!wahl.isEmpty()) {
    setzeDrillWahl(*Form1, wahl);
  }
  // Qt's own dialogs and menus come later; their translations need not delay the first window.
  QTimer::singleShot(0, &anwendung, [&anwendung] { ladeQtUebersetzungen(anwendung); });
  const int ergebnis = QApplication::exec();
  const QByteArray jetzt = drillWahl(*Form1);
  zerstoereFenster();
  if (const std::optional<int> neu = neustartStufe(ergebnis)) {
    return {0, neu, jetzt};
  }
  return {ergebnis, {}, {}};
}

}  // namespace

int programm(int argc, char* argv[]) {
  filtereQtMeldungen();
  QByteArrayList argumente;
  for (int i = 1; i < argc; ++i) {
    argumente << QByteArray(argv[i]);
  }
  const Startaufruf aufruf = leseAufruf(argumente);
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
  const Ende ende = uebungsProgramm(argv[0], aufruf);
  if (!ende.neustartBei) {
    return ende.status;
  }
  // Everything has ended its own way by now: windows, temporary folder, signal handlers.
  qputenv(neustartVariable, QByteArray::number(*ende.neustartBei));
  qputenv(wahlVariable, ende.wahl);
  const int fehlernummer = starteNeu(QByteArrayList{argv[0]} + aufruf.ohneZoom);
  melde(QStringLiteral("Das Programm ließ sich in der neuen Größe nicht neu starten (%1); sie gilt "
                       "ab dem nächsten Start.")
            .arg(systemGrund(fehlernummer)));
  return fehlerStatus;
}

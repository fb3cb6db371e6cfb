// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/startpruefung.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <string_view>

#include "arbeitsblatt/optionen.h"
#include "plattform/standardanzeige.h"
#include "plattform/zoomstufen.h"

namespace {

// The one-dash options that QApplication, QGuiApplication and the xcb platform take away from
// the arguments; the drill has none of its own.
constexpr std::array<std::string_view, 17> qtMitWert = {"-platform",
                                                        "-platformpluginpath",
                                                        "-platformtheme",
                                                        "-plugin",
                                                        "-qwindowgeometry",
                                                        "-qwindowicon",
                                                        "-qwindowtitle",
                                                        "-session",
                                                        "-style",
                                                        "-stylesheet",
                                                        "-qmljsdebugger",
                                                        "-display",
                                                        "-name",
                                                        "-visual",
                                                        "-geometry",
                                                        "-icon",
                                                        "-title"};
// Their value hangs on the same argument, so these are matched by their start and leave the
// argument after them alone: "-style=fusion" is one argument, "-style fusion" two.
constexpr std::array<std::string_view, 3> qtMitGleich = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};
// Switches without a value; an option that takes one must not stand here, or leseAufruf would read
// its value as a wrong argument.
constexpr std::array<std::string_view, 5> qtOhneWert = {"-reverse", "-testability", "-widgetcount",
                                                        "-nograb", "-dograb"};

// Compares the whole argument, so "-platform=xcb" does not pass for "-platform".
template <std::size_t n>
bool gehoertZu(const QByteArray& argument, const std::array<std::string_view, n>& optionen) {
  const std::string_view text(argument.constData(), static_cast<std::size_t>(argument.size()));
  return std::find(optionen.begin(), optionen.end(), text) != optionen.end();
}

bool beginntMitEiner(const QByteArray& argument) {
  return std::any_of(qtMitGleich.begin(), qtMitGleich.end(), [&argument](std::string_view vorn) {
    return argument.startsWith(QByteArrayView(vorn.data(), static_cast<qsizetype>(vorn.size())));
  });
}

// Unset and set to nothing count alike.
bool istLeer(const char* variable) {
  return qEnvironmentVariableIsEmpty(variable);
}

// The "=" belongs to it: without it "--zoomen" would count as "--zoom" too.
constexpr QByteArrayView zoomGleich = "--zoom=";

bool istZoom(const QByteArray& argument) {
  return argument == "--zoom" || argument.startsWith(zoomGleich);
}

// "--zoom" with its value, at `i`; `i` ends on the last argument it took.
void leseZoom(const QByteArrayList& argumente, qsizetype& i, Startaufruf& aufruf) {
  auto [option, wert] = teileAngabe(argumente[i]);
  QString fehlt;
  if (!wert) {
    // Fetched before the look at earlier errors, so that `i` passes the value in any case and
    // leseAufruf does not take it for an argument of its own.
    wert = naechsterWert(argumente, i, option, fehlt);
  }
  QString& fehler = aufruf.fehler;
  // The first error is the one reported; later ones do not replace it.
  if (!fehler.isEmpty()) {
    return;
  }
  // A second "--zoom" is refused even if it names the same size.
  if (aufruf.zoom) {
    fehler = QStringLiteral("--zoom: darf nur einmal angegeben werden.");
  } else if (!wert) {
    fehler = fehlt;
  } else {
    aufruf.zoom = leseStufe(*wert);
    if (!aufruf.zoom) {
      fehler = QStringLiteral("--zoom: „%1“ ist keine der Größen %2 (in Prozent).")
                   .arg(QString::fromUtf8(*wert), stufenText());
    }
  }
}

// The worksheets have no window to zoom; a "--zoom" among their options is a mistake.
Startaufruf fuerArbeitsblaetter(const QByteArrayList& argumente, const QByteArray& option) {
  // Starts from an empty result: what was gathered before the option, an error included, is
  // dropped, so "foo --help" still gives the help. The worksheet side gets the full argument list
  // from programm.
  Startaufruf arbeitsblaetter;
  // Looks at the whole list, since "--zoom" may stand before or after the option.
  // fuerArbeitsblaetter then stays false, which makes programm report the error.
  if (std::any_of(argumente.begin(), argumente.end(), istZoom)) {
    // "--arbeitsblatt=a.pdf" is named as "--arbeitsblatt" only.
    arbeitsblaetter.fehler =
        QStringLiteral(
            "„--zoom“ gilt nur für das Fenster des Übungsprogramms, nicht zusammen "
            "mit „%1“.")
            .arg(QString::fromUtf8(option.split('=').constFirst()));
    return arbeitsblaetter;
  }
  arbeitsblaetter.fuerArbeitsblaetter = true;
  return arbeitsblaetter;
}

}  // namespace

// Goes from left to right; an option with a value moves `i` on, so that "--help" in "-title
// --help" is a title and not a call for help.
Startaufruf leseAufruf(const QByteArrayList& argumente) {
  Startaufruf aufruf;
  for (qsizetype i = 0; i < argumente.size(); ++i) {
    const QByteArray& argument = argumente[i];
    // Has to come before the test for "--", which would send "--zoom" to the worksheets.
    if (istZoom(argument)) {
      leseZoom(argumente, i, aufruf);
      continue;
    }
    if (argument.startsWith("--") || argument == "-h") {
      return fuerArbeitsblaetter(argumente, argument);
    }
    // Wrong arguments land here too, but programm stops at the error before it uses the list.
    aufruf.ohneZoom << argument;
    // After the first wrong argument only an option of ours could still change the way.
    if (!aufruf.fehler.isEmpty() || gehoertZu(argument, qtOhneWert) || beginntMitEiner(argument)) {
      continue;
    }
    const QString text = QString::fromUtf8(argument);
    // An empty argument ends here as well, a lone "-" in the next branch.
    if (!argument.startsWith('-')) {
      // Most likely a file meant for "--arbeitsblatt"; the drill opens no files.
      aufruf.fehler = QStringLiteral(
                          "„%1“ ist keine Angabe, die das Programm kennt; Arbeitsblätter schreibt "
                          "„prozenttrainer --arbeitsblatt DATEI.pdf“.")
                          .arg(text);
    } else if (!gehoertZu(argument, qtMitWert)) {
      aufruf.fehler = QStringLiteral("Unbekannte Angabe „%1“.").arg(text);
    } else if (i + 1 >= argumente.size()) {
      // Keeps both `++i` below within the list.
      aufruf.fehler = QStringLiteral("%1: der Wert fehlt.").arg(text);
    } else if (argument == "-platform") {
      // With several "-platform" the last one counts.
      aufruf.plattform = argumente[++i];
      aufruf.ohneZoom << aufruf.plattform;
    } else {
      // Once true it stays true, whatever options follow.
      aufruf.mitDisplay = aufruf.mitDisplay || argument == "-display";
      aufruf.ohneZoom << argumente[++i];
    }
  }
  return aufruf;
}

// An empty text means the start may go on; programm asks before QApplication exists.
QString fehlendeAnzeige(const Startaufruf& aufruf) {
  // "-platform" wins over QT_QPA_PLATFORM; without either Qt picks the system's own.
  const QByteArray plattform =
      aufruf.plattform.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : aufruf.plattform;
  if (plattform.isEmpty()) {
    return fehlendeStandardAnzeige(aufruf.mitDisplay);
  }
  const bool mitX = !istLeer("DISPLAY") || aufruf.mitDisplay;
  // Parameters may follow the name after a colon: "offscreen:x" is checked as "offscreen".
  const QByteArray name = plattform.split(':').constFirst();
  if (name == "xcb" && !mitX) {
    return QStringLiteral(
        "Das Übungsprogramm soll sein Fenster über X11 (xcb) zeigen, doch DISPLAY nennt keine "
        "Anzeige.");
  }
  // These show nothing anywhere: the drill would wait, unseen, until it is killed.
  if ((name == "offscreen" || name == "minimal" || name == "minimalegl") &&
      qEnvironmentVariableIntValue(unsichtbarVariable) != 1) {
    // Reached unless the variable reads as the number 1; unset or no number reads as 0.
    return QStringLiteral(
               "Das Übungsprogramm soll sein Fenster über die Qt-Plattform „%1“ zeigen, die "
               "nichts sichtbar zeigt; es liefe unsichtbar, bis man es beendet.")
        .arg(QString::fromUtf8(name));
  }
  // Other platform names go on to QApplication unchecked.
  return {};
}

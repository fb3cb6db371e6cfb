// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// The real program with a look inside, for test_groesse: once a start's event loop runs, it
// prints one line about what its windows show and what the drill keeps across a start anew,
// then does what SONDE_WAEHLE names first (a list separated by commas, one entry for each
// start) or closes the window. An entry is a list of steps joined by "+": a menu item to pick,
// a box of "Aufgabentypen" to toggle, or "Nummer4711" for a test with that number. A start anew
// in the same process prints a line of its own.
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <cstdio>

#include "drill/ansichtmenue.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/lehrkraefte.h"
#include "drill/neustartwahl.h"
#include "drill/okbottomdlg.h"
#include "drill/programm.h"
#include "plattform/prozessende.h"
#include "sheet/fm_loesung.h"

namespace {

constexpr int dunkel = 100;  // grey value below which a pixel is ink; the label is lime green

// The letters of "richtig" from the top of the h to the bottom of the g, in device pixels.
int schrifthoehe() {
  const QImage bild = Form1->Label1->grab().toImage();
  int oben = -1;
  int unten = -1;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if (qGray(bild.pixel(x, y)) < dunkel) {
        oben = oben < 0 ? y : oben;
        unten = y;
        break;
      }
    }
  }
  return oben < 0 ? 0 : unten - oben + 1;
}

QString text(QSize groesse) {
  return QStringLiteral("%1x%2").arg(groesse.width()).arg(groesse.height());
}

void berichte() {
  QString angekreuzt;
  for (const QAction* punkt : Form1->findChildren<QAction*>()) {
    if (punkt->objectName().startsWith(QLatin1String("Zoom")) && punkt->isChecked()) {
      angekreuzt = punkt->objectName().mid(4);
    }
  }
  const QString zeile =
      QStringLiteral("pid=%1 stufe=%2 dpr=%3 fenster=%4 schrift=%5 blatt=%6 balken=%7 wahl=%8\n")
          .arg(::getpid())
          .arg(angekreuzt)
          .arg(Form1->devicePixelRatio())
          .arg(text(Form1->grab().size()))
          .arg(schrifthoehe())
          .arg(text(Fm_loesung->Image1->canvas().bild().size()),
               text(Form1->im_zeit->canvas().bild().size()),
               QString::fromLatin1(drillWahl(*Form1).replace(' ', '_')));
  std::fputs(zeile.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void schaue() {
  QTimer::singleShot(0, qApp, [] {
    berichte();
    QByteArrayList wahl = qgetenv("SONDE_WAEHLE").split(',');
    const QByteArray punkt = wahl.takeFirst();
    // The start anew takes the environment with it, and so the rest of the list.
    qputenv("SONDE_WAEHLE", wahl.join(','));
    if (punkt.isEmpty()) {
      Form1->close();
      return;
    }
    for (const QByteArray& schritt : punkt.split('+')) {
      const QString name = QString::fromLatin1(schritt);
      if (name.startsWith(QLatin1String("Nummer"))) {
        starteTestMitNummer(*Form1, name.mid(6).toInt(), Form1->testSekunden / 60);
      } else if (auto* kasten = OKBottomDlg->findChild<QCheckBox*>(name)) {
        kasten->toggle();
      } else {
        Form1->findChild<QAction*>(name)->trigger();
      }
    }
  });
}

}  // namespace

// Runs as the application is made; the timer fires with the first event loop, after the window
// has been held to the screen and shown.
Q_COREAPP_STARTUP_FUNCTION(schaue)

// Ends as the program's own main does; on Windows a plain return hangs in Qt's clean-up.
int main(int argc, char* argv[]) {
  beendeProzess(programm(argc, argv));
}

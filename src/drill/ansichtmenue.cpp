// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/ansichtmenue.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>

#include "drill/form1.h"
#include "plattform/ansage.h"
#include "plattform/einstellungsdatei.h"
#include "plattform/zoomstufen.h"

namespace {

constexpr int neustartBasis = 1000;  // far from 0, Qt's own statuses and 128 plus a signal
const QString programmName = QStringLiteral("prozenttrainer");
const QString schluessel = QStringLiteral("ansicht/zoom");

// The window manager's frame is not known before the window shows, and it does not grow with
// our size; this leaves room for a usual title bar and borders.
constexpr QSize rahmenReserve(16, 48);

QString stufenName(int prozent) {
  return QStringLiteral("%1 %").arg(prozent);
}

class Ansichtmenue : public QObject {
 public:
  explicit Ansichtmenue(TForm1& form);

 private:
  void waehle(int prozent);
  void sage(const QString& text);

  TForm1& form_;
  const int gezeigt_;
  QAction* gezeigtEintrag_ = nullptr;
};

Ansichtmenue::Ansichtmenue(TForm1& form)
    : QObject(&form), form_(form), gezeigt_(gezeigteStufe(form)) {
  QMenu* menue = form.MainMenu1->addMenu(QStringLiteral("Ansicht"));
  menue->setObjectName(QStringLiteral("Ansicht1"));
  menue->setAccessibleName(menue->title());

  QAction* groesser = menue->addAction(QStringLiteral("Größer"));
  groesser->setObjectName(QStringLiteral("Groesser1"));
  // Ctrl+= for keyboards whose plus needs Shift, as browsers do.
  groesser->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  groesser->setEnabled(groessereStufe(gezeigt_) != gezeigt_);
  connect(groesser, &QAction::triggered, this, [this] { waehle(groessereStufe(gezeigt_)); });
  QAction* kleiner = menue->addAction(QStringLiteral("Kleiner"));
  kleiner->setObjectName(QStringLiteral("Kleiner1"));
  kleiner->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  kleiner->setEnabled(kleinereStufe(gezeigt_) != gezeigt_);
  connect(kleiner, &QAction::triggered, this, [this] { waehle(kleinereStufe(gezeigt_)); });
  menue->addSeparator();

  auto* gruppe = new QActionGroup(this);
  // Sizes at which the window would leave this screen are named so, and cannot be chosen.
  const int groesstePassende = std::max(gehalteneStufe(form, zoomstufen.back()), gezeigt_);
  for (const int stufe : zoomstufen) {
    const bool passt = stufe <= groesstePassende;
    QAction* eintrag = menue->addAction(
        passt ? stufenName(stufe) : stufenName(stufe) + QStringLiteral(" (passt nicht)"));
    eintrag->setEnabled(passt);
    eintrag->setObjectName(QStringLiteral("Zoom%1").arg(stufe));
    eintrag->setCheckable(true);
    gruppe->addAction(eintrag);
    connect(eintrag, &QAction::triggered, this, [this, stufe] { waehle(stufe); });
    if (stufe == naechsteStufe(gezeigt_)) {
      gezeigtEintrag_ = eintrag;
    }
  }
  gruppe->actions().constFirst()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  gezeigtEintrag_->setChecked(true);
}

void Ansichtmenue::waehle(int prozent) {
  // The check mark stays on what the windows show until they show something else.
  gezeigtEintrag_->setChecked(true);
  // What is saved is what the next start shows: no more than fits on this screen.
  const int passend = gehalteneStufe(form_, prozent);
  const bool gespeichert = speichereStufe(std::max(passend, std::min(prozent, gezeigt_)));
  if (prozent == gezeigt_) {
    return;
  }
  // A start anew would end the test and take its review with it, or forget the practice
  // ("Fehler üben", "Fehlerheft üben", "Gezielt üben") set up for the next one.
  const bool uebungWartet = form_.mitschrift().protokoll().art != Testart::neu;
  if (form_.Timer1->isActive() || uebungWartet) {
    sage(gespeichert ? QStringLiteral("Die neue Größe gilt ab dem nächsten Start des Programms.")
                     : QStringLiteral("Die neue Größe ließ sich nicht speichern. Wähle sie nach "
                                      "dem Test noch einmal."));
    return;
  }
  if (prozent > gezeigt_ && passend <= gezeigt_) {
    sage(QStringLiteral("Größer passt das Fenster nicht auf diesen Bildschirm."));
    return;
  }
  if (!gespeichert) {
    sage(
        QStringLiteral("Die neue Größe ließ sich nicht speichern; sie gilt nur bis zum Ende "
                       "des Programms."));
  }
  QCoreApplication::exit(neustartStatus(passend));
}

void Ansichtmenue::sage(const QString& text) {
  QMessageBox hinweis(QMessageBox::Information, QStringLiteral("Ansicht"), text, QMessageBox::Ok,
                      &form_);
  hinweis.setObjectName(QStringLiteral("Ansichtshinweis"));
  zeigeGesprochen(hinweis);
}

}  // namespace

void erstelleAnsichtMenue(TForm1& form) {
  new Ansichtmenue(form);
}

std::optional<int> gespeicherteStufe() {
  return leseStufe(kontoEinstellungen(programmName, programmName)->value(schluessel).toByteArray());
}

bool speichereStufe(int prozent) {
  const auto einstellungen = kontoEinstellungen(programmName, programmName);
  einstellungen->setValue(schluessel, prozent);
  einstellungen->sync();
  return einstellungen->status() == QSettings::NoError;
}

int neustartStatus(int prozent) {
  return neustartBasis + prozent;
}

std::optional<int> neustartStufe(int status) {
  return leseStufe(QByteArray::number(status - neustartBasis));
}

int gezeigteStufe(const QWidget& fenster) {
  return gewaehlteStufe().value_or(qRound(fenster.devicePixelRatio() * 100));
}

namespace {

// The screen's free area in device pixels, and the window's size at 100 % in them.
std::pair<QSize, QSize> schirmUndFenster(const QWidget& fenster) {
  const QScreen* schirm = fenster.screen();
  const qreal dpr = schirm->devicePixelRatio();
  const QSize verfuegbar = (QSizeF(schirm->availableGeometry().size()) * dpr).toSize();
  // Its logical size is the same at every size of ours; at 100 % it takes as many pixels as a
  // platform with pixels of its own (Wayland, say) gives it without us.
  const qreal bei100 = dpr * 100 / gezeigteStufe(fenster);
  return {verfuegbar, (QSizeF(fenster.size()) * bei100).toSize()};
}

}  // namespace

int gehalteneStufe(const QWidget& fenster, int prozent) {
  const auto [verfuegbar, bei100] = schirmUndFenster(fenster);
  return passendeStufe(verfuegbar, bei100, rahmenReserve, prozent);
}

bool passtJetzt(const QWidget& fenster) {
  const auto [verfuegbar, bei100] = schirmUndFenster(fenster);
  return passtBei(verfuegbar, bei100, rahmenReserve, gezeigteStufe(fenster));
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/form1.h"

#include <QEvent>
#include <QPalette>
#include <QWindow>
#include <algorithm>

#include "drill/fenster.h"
#include "drill/okbottomdlg.h"
#include "fenster/auswertung.h"
#include "generation/antworttext.h"
#include "generation/aufgabenarten.h"
#include "generation/fragetypen.h"
#include "generation/uhrzufall.h"
#include "generation/urteil.h"
#include "plattform/alttastensperre.h"
#include "plattform/ansage.h"
#include "plattform/fehlerbox.h"
#include "plattform/fokusrueckgabe.h"
#include "plattform/hellefarben.h"
#include "plattform/menueleiste.h"
#include "plattform/passform.h"
#include "plattform/platziere.h"
#include "plattform/sicherestextfeld.h"
#include "plattform/standardknopf.h"
#include "sheet/fm_loesung.h"
#include "sheet/realtext.h"
#include "sheet/schrift.h"
#include "sheet/vorlesetext.h"

namespace {

constexpr int clientBreite = 583;  // 591 x 358 outside, less frame, caption and menu
constexpr int clientHoehe = 312;
constexpr int zeitBreite = Zeitbalken::breite;
constexpr int zeitHoehe = Zeitbalken::hoehe;
constexpr int startSekunden = 300;
const QString titel = QStringLiteral("Übungsprogramm zur Prozentrechnung");
const QString antwortHinweis =
    QStringLiteral("Ergebnis eintippen, Komma oder Punkt als Dezimalzeichen, dann Eingabe");

const QColor limette(0, 255, 0);
const QColor rot(255, 0, 0);

void faerbe(QWidget* control, const QColor& hintergrund) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, hintergrund);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(titel);
  setFont(schrift(QStringLiteral("MS Sans Serif"), pixel8Punkt));
  erstelleMenue();
  erstelleControls();
  ansage_ = new Ansage(centralWidget());
  resize(clientBreite, clientHoehe + MainMenu1->sizeHint().height());
  move(60, 122);
  new Standardknopf(this);
  new Fokusrueckgabe(this);
  new Schirmwache(this);
  richteMenueleisteEin(MainMenu1);
  auto* sperre = new Alttastensperre(this);
  ed_antwort->installEventFilter(sperre);
  Memo1->installEventFilter(sperre);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::erstelleMenue() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  bungszeit1 = MainMenu1->addMenu(QStringLiteral("Neuer Test"));
  bungszeit1->setObjectName(QStringLiteral("bungszeit1"));
  const auto dauer = [this](const char* name, const QString& text, int minuten) {
    QAction* eintrag = bungszeit1->addAction(text);
    eintrag->setObjectName(QLatin1String(name));
    eintrag->setData(minuten);  // the item's Tag
    connect(eintrag, &QAction::triggered, this,
            [this, eintrag] { handler(this, &TForm1::Neu1Click)(eintrag); });
    return eintrag;
  };
  N5Minuten1 = dauer("N5Minuten1", QStringLiteral("5 Minuten"), 5);
  N10Minuten1 = dauer("N10Minuten1", QStringLiteral("10 Minuten"), 10);
  N15Minuten1 = dauer("N15Minuten1", QStringLiteral("15 Minuten"), 15);
  Schwierigkeitswahl1 = MainMenu1->addAction(QStringLiteral("Aufgabentypen"));
  Schwierigkeitswahl1->setObjectName(QStringLiteral("Schwierigkeitswahl1"));
  connect(Schwierigkeitswahl1, &QAction::triggered, this,
          handler(this, &TForm1::Schwierigkeitswahl1Click));
  // A menu bar shows no shortcuts of its own, so the item names its key.
  Auswertung1 = MainMenu1->addAction(QStringLiteral("Auswertung (F2)"));
  Auswertung1->setObjectName(QStringLiteral("Auswertung1"));
  Auswertung1->setShortcut(Qt::Key_F2);
  connect(Auswertung1, &QAction::triggered, this, handler(this, &TForm1::Auswertung1Click));
}

void TForm1::erstelleControls() {
  auto* flaeche = new QWidget(this);
  flaeche->setObjectName(QStringLiteral("Flaeche"));
  setCentralWidget(flaeche);
  // Before the controls exist, so that each of them starts from these colours.
  flaeche->setPalette(helleFarben());
  flaeche->setAutoFillBackground(true);
  const QFont gross = schrift(QStringLiteral("MS Sans Serif"), pixel12Punkt);

  Memo1 = platziere(new SicheresTextfeld(flaeche), "Memo1", {48, 40, 345, 113});
  Memo1->setFont(schrift(QStringLiteral("Arial"), pixel12Punkt));
  Memo1->setAcceptRichText(false);
  Memo1->setTabChangesFocus(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  ed_antwort = platziere(new QLineEdit(flaeche), "ed_antwort", {48, 184, 137, 28});
  Bt_ok = platziere(new QPushButton(QStringLiteral("OK"), flaeche), "Bt_ok", {208, 184, 89, 33});
  bt_next =
      platziere(new QPushButton(QStringLiteral("Start"), flaeche), "bt_next", {304, 184, 89, 33});
  bt_next->setDefault(true);
  bt_loesung = platziere(new QPushButton(QStringLiteral("&Lösung"), flaeche), "bt_loesung",
                         {256, 264, 89, 33});
  bt_loesung->hide();

  lb_bewertung = platziere(new QLabel(flaeche), "lb_bewertung", {48, 232, 0, 0});
  lb_bewertung->setAlignment(Qt::AlignCenter);
  lb_correct = platziere(new QLabel(flaeche), "lb_correct", {240, 232, 0, 0});
  lb_richtig =
      platziere(new QLabel(QStringLiteral("0 von 0  "), flaeche), "lb_richtig", {440, 40, 97, 25});
  lb_richtig->setAlignment(Qt::AlignCenter);
  faerbe(lb_richtig, limette);
  Label1 = platziere(new QLabel(QStringLiteral("richtig"), flaeche), "Label1", {440, 64, 97, 25});
  Label1->setAlignment(Qt::AlignCenter);
  faerbe(Label1, limette);

  for (QWidget* control :
       std::initializer_list<QWidget*>{Memo1, ed_antwort, Bt_ok, bt_next, bt_loesung, lb_bewertung,
                                       lb_correct, lb_richtig, Label1}) {
    if (control != Memo1) {
      control->setFont(gross);
    }
  }

  im_zeit = new Zeitbalken(flaeche);
  im_zeit->setObjectName(QStringLiteral("im_zeit"));
  im_zeit->move(472, 112);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer drifts by several percent
  Timer1->setInterval(300);

  beschreibeFuerVorleser();

  setTabOrder(Memo1, ed_antwort);
  setTabOrder(ed_antwort, Bt_ok);
  setTabOrder(Bt_ok, bt_next);
  setTabOrder(bt_next, bt_loesung);

  connect(bt_next, &QPushButton::clicked, this, handler(this, &TForm1::bt_nextClick));
  connect(bt_loesung, &QPushButton::clicked, this, handler(this, &TForm1::bt_loesungClick));
  connect(Bt_ok, &QPushButton::clicked, this, handler(this, &TForm1::Bt_okClick));
  connect(Timer1, &QTimer::timeout, this, handler(this, &TForm1::Timer1Timer));
}

void TForm1::beschreibeFuerVorleser() {
  // Labels whose text is the information keep it as their name; they only get a description.
  MainMenu1->setAccessibleName(QStringLiteral("Menü"));
  bungszeit1->setAccessibleName(bungszeit1->title());
  Memo1->setAccessibleName(QStringLiteral("Aufgabe"));
  ed_antwort->setAccessibleName(QStringLiteral("Deine Antwort"));
  ed_antwort->setAccessibleDescription(antwortHinweis);
  Bt_ok->setAccessibleDescription(QStringLiteral("Antwort prüfen"));
  bt_next->setAccessibleDescription(QStringLiteral("Nächste Aufgabe"));
  bt_loesung->setAccessibleDescription(QStringLiteral("Lösungsweg der letzten Aufgabe ansehen"));
  lb_bewertung->setAccessibleDescription(QStringLiteral("Bewertung deiner Antwort"));
  lb_correct->setAccessibleDescription(QStringLiteral("Das richtige Ergebnis"));
  lb_richtig->setAccessibleDescription(
      QStringLiteral("Punktestand: richtige Antworten von gezählten Aufgaben"));
  // The bar's name is the time left ("Zeit: noch 3 Minuten"), see Zeitbalken.
  im_zeit->setAccessibleDescription(
      QStringLiteral("Zeitbalken: wie viel der Testzeit schon abgelaufen ist"));
}

void TForm1::setzeZufall(std::unique_ptr<Zufallsquelle> zufall) {
  zufall_ = std::move(zufall);
}

void TForm1::FormCreate() {
  zufall_ = std::make_unique<Uhrzufall>();
  testSekunden = startSekunden;
}

void TForm1::showEvent(QShowEvent* event) {
  // A plain X server never activates the window, so the first showing counts as well.
  ersteAktivierung();
  QMainWindow::showEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    ersteAktivierung();
    if (!warAktiv_) {
      warAktiv_ = true;
      // A window manager adds its frame only after the first showing, so the move made then
      // may have put the client area, not the frame, into the corner and the title bar off the
      // screen; Qt may not even know the frame yet and take the window as in place. Now the
      // frame exists: the client area goes right and down by the frame's left and top edges.
      const QMargins rand = windowHandle()->frameMargins();
      windowHandle()->setPosition(QPoint(rand.left(), rand.top()));
    }
  }
  QMainWindow::changeEvent(event);
}

void TForm1::ersteAktivierung() {
  if (aktiviert_) {
    return;
  }
  aktiviert_ = true;
  FormActivate();
}

void TForm1::FormActivate() {
  neuerTest();
  move(0, 0);
}

void TForm1::neuerTest() {
  beantwortet = true;
  bt_next->setEnabled(true);
  Bt_ok->setEnabled(false);
  Timer1->setInterval(testSekunden * 1000 / zeitHoehe);
  Timer1->stop();
  im_zeit->setDauer(testSekunden);
  im_zeit->setTag(zeitHoehe - 1);
  im_zeit->canvas().fillRect(0, 0, zeitBreite, zeitHoehe);
  Bt_ok->setDefault(false);
  bt_next->setDefault(true);
  frageNr = 1;
  bt_next->setText(QStringLiteral("Start"));
  bt_next->setFocus();
  lb_richtigTag = 0;
  lb_richtig->setText(QStringLiteral("0 von 0"));
  lb_bewertung->hide();
  Memo1->clear();
  ed_antwort->clear();
  lb_correct->hide();
  meldeUrteilWeg();
  fragentypen();
  mitschrift_.neuerTest(testSekunden);
  typZiehung = nullptr;
  Memo1->setAccessibleDescription(QString());
  ed_antwort->setAccessibleDescription(antwortHinweis);
  // A numbered test names its number once it has begun.
  setAccessibleDescription(QString());
  setWindowTitle(titel);
}

void TForm1::fragentypen() {
  mitPW = OKBottomDlg->cb_pw->isChecked();
  mitGW = OKBottomDlg->cb_gw->isChecked();
  mitPS = OKBottomDlg->cb_ps->isChecked();
  mitHT = OKBottomDlg->cb_ht->isChecked();
  nurEinfach = OKBottomDlg->cb_einfach->isChecked();
  // The worksheets build their list with the same routine, so a numbered test asks on screen
  // exactly what stands on paper.
  const QList<int> liste = typenliste(arten());
  typAnzahl = static_cast<int>(liste.size());
  std::copy(liste.cbegin(), liste.cend(), typen.begin() + 1);
}

void TForm1::Schwierigkeitswahl1Click() {
  OKBottomDlg->exec();
  fragentypen();
}

void TForm1::erzeugeFrage() {
  // The record keeps every draw; after "Fehler üben" the draws come from the record first.
  Zufallsquelle& zufall = mitschrift_.frageBeginnt(*zufall_);
  const int gezogen = typZiehung ? typZiehung(zufall) : typen.at(zufall.random(typAnzahl) + 1);
  const int code = mitschrift_.typ(gezogen);
  const Frage frage = generatorFuer(code)(zufall, Fm_loesung->blatt());
  frageText = frage.frageText;
  sollWert = frage.sollWert;
}

void TForm1::zeigeStand() {
  lb_richtig->setText(QString::number(lb_richtigTag) + QStringLiteral(" von ") +
                      QString::number(frageNr));
}

void TForm1::bt_nextClick() {
  if (!Timer1->isActive()) {
    Timer1->start();
    bt_next->setText(QStringLiteral("weiter"));
  }
  erzeugeFrage();
  if (!beantwortet) {
    zeigeStand();
    frageNr = frageNr + 1;
  }
  beantwortet = false;
  mitschrift_.gezeigt(frageNr, frageText, sollWert);
  Memo1->setPlainText(frageText);
  ansagen(Memo1);
  // Said once, in one of two ways. When the focus comes to the empty field, as from "Start", the
  // field reads it with its description. Else a notification says it and the description keeps
  // only the hint: emptying a field that holds an answer moves its caret, and Orca, reading that
  // when the focus is there already, takes it for the focus arriving and then says nothing at the
  // focus event; and just after a window closed, Orca may read the focused field anew as the
  // main window comes back, and would say the question twice.
  const bool mitFeld = focusWidget() != ed_antwort && ed_antwort->text().isEmpty();
  ed_antwort->clear();
  const QString vorgelesen = gesprochen(frageText) + QLatin1Char(' ') + antwortHinweis;
  ed_antwort->setAccessibleDescription(mitFeld ? vorgelesen : antwortHinweis);
  ed_antwort->setFocus();
  if (!mitFeld) {
    ansage_->sage(vorgelesen);
  }
  bt_next->setDefault(false);
  Bt_ok->setEnabled(true);
  Bt_ok->setDefault(true);
  lb_bewertung->hide();
  lb_correct->hide();
  bt_loesung->hide();
  meldeUrteilWeg();
}

void TForm1::meldeUrteilWeg() {
  zusatz_.clear();
  if (urteilWeg) {
    urteilWeg();
  }
}

void TForm1::bt_loesungClick() {
  Fm_loesung->exec();
  if (bt_next->isEnabled()) {
    bt_next->setFocus();
  }
}

void TForm1::zeigeBewertung(const QString& text, const QColor& farbe) {
  lb_bewertung->setText(text);
  faerbe(lb_bewertung, farbe);
  lb_bewertung->adjustSize();
  lb_bewertung->show();
  ansagen(lb_bewertung);
}

void TForm1::Bt_okClick() {
  const auto gelesen = leseAntwort(ed_antwort->text());
  if (!gelesen) {
    zeigeBewertung(nurLeerzeichen(ed_antwort->text())
                       ? QStringLiteral("Du hast nichts eingeben.")
                       : QStringLiteral("In der Eingabe hast du etwas falsch geschrieben."),
                   rot);
    ed_antwort->setFocus();
    ansage_->sage(lb_bewertung->text());
    return;
  }
  const Real6 getippt = *gelesen;  // too large for a Real6: the error box ends the handler here

  const bool richtig = stimmt(getippt, sollWert);
  if (richtig) {
    zeigeBewertung(QStringLiteral("stimmt!"), limette);
    lb_richtigTag = lb_richtigTag + 1;
  } else {
    zeigeBewertung(QStringLiteral("falsch!"), rot);
    lb_correct->setText(QStringLiteral("Richtig wäre: ") + realText(sollWert, 10));
    lb_correct->adjustSize();
    lb_correct->show();
    bt_loesung->show();
  }
  zeigeStand();
  mitschrift_.beurteilt(ed_antwort->text(), richtig);
  zusatz_ = nachUrteil ? nachUrteil(richtig, getippt) : QString();
  beantwortet = true;
  Bt_ok->setEnabled(false);
  bt_next->setDefault(true);
  ansage_->sage(urteilGesprochen());
  frageNr = frageNr + 1;
}

QString TForm1::urteilGesprochen() const {
  QString satz = lb_bewertung->text();
  if (lb_correct->isVisibleTo(this)) {
    // The label pads the value to its width; a voice needs no padding.
    satz += QLatin1Char(' ') + lb_correct->text().simplified() + QLatin1Char('.');
  }
  satz += QLatin1Char(' ') + lb_richtig->text().trimmed() + QStringLiteral(" richtig.");
  return zusatz_.isEmpty() ? satz : satz + QLatin1Char(' ') + zusatz_;
}

void TForm1::Neu1Click(QAction* sender) {
  testSekunden = sender->data().toInt() * 60;
  neuerTest();
}

void TForm1::Timer1Timer() {
  MalFlaeche& leinwand = im_zeit->canvas();
  leinwand.moveTo(0, im_zeit->Tag());
  leinwand.lineTo(zeitBreite, im_zeit->Tag());
  im_zeit->setTag(im_zeit->Tag() - 1);
  if (im_zeit->Tag() == 0) {
    // A disabled button hands the focus on to the next one, and Enter or Space would press
    // that; after the end nothing is to be pressed, so the empty answer field takes it.
    ed_antwort->setAccessibleDescription(antwortHinweis);
    if (qobject_cast<QPushButton*>(focusWidget()) != nullptr) {
      ed_antwort->setFocus();
    }
    bt_next->setEnabled(false);
    Bt_ok->setEnabled(false);
    Memo1->setPlainText(QStringLiteral("Die Zeit ist abgelaufen."));
    mitschrift_.zeitAbgelaufen();
    if (offeneAuswertung_ != nullptr) {
      offeneAuswertung_->aktualisiere(mitschrift_.protokoll());
    }
    Memo1->setAccessibleDescription(auswertungHinweis);
    ansagen(Memo1);
    ansage_->sage(QStringLiteral("Die Zeit ist abgelaufen. ") + auswertungHinweis);
    lb_bewertung->hide();
    lb_correct->hide();
    meldeUrteilWeg();
    ed_antwort->clear();
  }
}

void TForm1::Auswertung1Click() {
  Auswertung fenster(mitschrift_.protokoll(), this);
  fenster.schritteGeuebt = [this](int nummer, const QString& bilanz) {
    mitschrift_.schritteGeuebt(nummer, bilanz);
  };
  offeneAuswertung_ = &fenster;
  const int ergebnis = fenster.exec();
  offeneAuswertung_ = nullptr;
  if (ergebnis == Auswertung::fehlerUeben) {
    const QList<Eintrag> fehler = mitschrift_.protokoll().nachzuholende();
    neuerTest();
    mitschrift_.nachholen(fehler);
  }
}

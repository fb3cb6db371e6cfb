// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Renders the pictures of the README: the main window after a wrong answer, the same at 200 %
// beside 100 %, the question-type dialog, the solution window for one question of each type, the
// review after a mixed test, the first page of a worksheet and of its answer key, and the
// results table of a class (through poppler's pdftoppm).
// Usage: QT_QPA_PLATFORM=offscreen doku-bilder <directory>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "arbeitsblatt/arbeitsblatt.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/okbottomdlg.h"
#include "fenster/auswertung.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "plattform/zoomstufen.h"
#include "sheet/fm_loesung.h"

namespace {

struct Beispiel {
  int typ;
  QList<int> zuege;
};

// One question of each type, drawn as the worked examples draw them.
const QList<Beispiel> beispiele = {
    {1, {2, 4, 6, 1}},    {2, {4, 1, 1, 1, 1}}, {3, {12, 1, 3}},      {4, {3, 2, 4, 0}},
    {5, {5, 1, 2, 1, 0}}, {6, {1, 2, 2, 0, 1}}, {7, {1, 2, 2, 1, 0}},
};

// Qt takes its scale only as it starts: the larger window comes from a run of its own.
constexpr char nurGross[] = "--hauptfenster-200";
constexpr int gross = 200;
constexpr int abstand = 24;

bool speichere(QWidget* fenster, const QString& datei) {
  fenster->show();
  QApplication::processEvents();
  const bool gut = fenster->grab().save(datei);
  QTextStream(stdout) << datei << (gut ? "" : " FEHLER") << '\n';
  fenster->hide();
  return gut;
}

// The first page of a PDF as a PNG picture at this resolution.
bool seiteAlsBild(const QString& pdf, const QString& bild, int aufloesung) {
  const int status = QProcess::execute(
      QStringLiteral("pdftoppm"),
      {"-png", "-r", QString::number(aufloesung), "-f", "1", "-l", "1", "-singlefile", pdf, bild});
  QTextStream(stdout) << bild << ".png" << (status == 0 ? "" : " FEHLER") << '\n';
  return status == 0;
}

// The first page of a worksheet and of its answer key, as a teacher prints them, and the
// results table of a class of 28, large enough to read.
bool arbeitsblattBilder(const QDir& ziel) {
  QTemporaryDir ordner;
  const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
  Auftrag auftrag;
  auftrag.nummer = 4711;
  auftrag.arten = {true, true, true, true, false};
  QString fehler;
  if (!schreibeArbeitsblaetter(auftrag, pdf, fehler)) {
    QTextStream(stderr) << fehler << '\n';
    return false;
  }
  bool gut = seiteAlsBild(pdf, ziel.filePath(QStringLiteral("arbeitsblatt")), 72);
  gut &= seiteAlsBild(loesungsPfad(pdf), ziel.filePath(QStringLiteral("loesungen")), 72);

  const QString klasse = ordner.filePath(QStringLiteral("klasse.pdf"));
  auftrag.klasse = 28;
  auftrag.nurErgebnisse = true;
  if (!schreibeArbeitsblaetter(auftrag, klasse, fehler)) {
    QTextStream(stderr) << fehler << '\n';
    return false;
  }
  gut &= seiteAlsBild(loesungsPfad(klasse), ziel.filePath(QStringLiteral("ergebnistabelle")), 100);
  return gut;
}

// The main window after a wrong answer, a third of the time gone.
void falscheAntwort() {
  Form1->setzeZufall(std::make_unique<SkriptZufall>(QList<int>{0, 2, 4, 6, 1}));
  Form1->show();
  QApplication::processEvents();
  Form1->bt_next->click();
  Form1->ed_antwort->setText(QStringLiteral("210"));
  Form1->Bt_ok->click();
  for (int tick = 0; tick < 60; ++tick) {
    Form1->Timer1Timer();
  }
}

// The main window at 200 % beside the one at 100 %, top-aligned, pixel for pixel.
bool zoomBild(const QDir& ziel) {
  QTemporaryDir ordner;
  const QString grossDatei = ordner.filePath(QStringLiteral("gross.png"));
  const int status = QProcess::execute(QCoreApplication::applicationFilePath(),
                                       {QLatin1String(nurGross), grossDatei});
  QImage klein = Form1->grab().toImage();
  QImage grossBild(grossDatei);
  const QString datei = ziel.filePath(QStringLiteral("zoom-%1.png").arg(gross));
  if (status != 0 || grossBild.isNull()) {
    QTextStream(stdout) << datei << " FEHLER\n";
    return false;
  }
  klein.setDevicePixelRatio(1);
  grossBild.setDevicePixelRatio(1);
  QImage bild(klein.width() + abstand + grossBild.width(),
              std::max(klein.height(), grossBild.height()), QImage::Format_ARGB32);
  bild.fill(Qt::transparent);
  {
    QPainter maler(&bild);
    maler.drawImage(0, 0, klein);
    maler.drawImage(klein.width() + abstand, 0, grossBild);
  }
  const bool gut = bild.save(datei);
  QTextStream(stdout) << datei << (gut ? "" : " FEHLER") << '\n';
  return gut;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The drill keeps progress and a chosen size: the pictures' questions belong to nobody's
  // account, and the account's size must not change the pictures.
  const QTemporaryDir eigenes;
  qputenv("XDG_DATA_HOME", eigenes.filePath(QStringLiteral("daten")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", eigenes.filePath(QStringLiteral("einstellungen")).toLocal8Bit());
  const bool nurGrosses = argc == 3 && qstrcmp(argv[1], nurGross) == 0;
  if (nurGrosses) {
    skaliereAlleFenster(gross);
  }
  QApplication anwendung(argc, argv);
  if (nurGrosses) {
    erzeugeFenster();
    falscheAntwort();
    const bool gut = Form1->grab().save(QString::fromLocal8Bit(argv[2]));
    zerstoereFenster();
    return gut ? 0 : 1;
  }
  if (argc != 2) {
    QTextStream(stderr) << "Aufruf: doku-bilder <Verzeichnis>\n";
    return 2;
  }
  const QDir ziel(QString::fromLocal8Bit(argv[1]));
  bool gut = true;

  erzeugeFenster();
  for (const Beispiel& beispiel : beispiele) {
    SkriptZufall zufall(beispiel.zuege);
    generatorFuer(beispiel.typ)(zufall, Fm_loesung->blatt());
    gut &= speichere(Fm_loesung,
                     ziel.filePath(QStringLiteral("loesungsweg-typ%1.png").arg(beispiel.typ)));
  }

  falscheAntwort();
  gut &= zoomBild(ziel);
  gut &= speichere(Form1, ziel.filePath(QStringLiteral("hauptfenster.png")));
  gut &= speichere(OKBottomDlg, ziel.filePath(QStringLiteral("aufgabentypen.png")));

  // The review of a mixed test: right, wrong, skipped, and one open when the time ran out.
  Form1->N5Minuten1->trigger();
  qint64 jetzt = 0;
  Form1->mitschrift().setzeUhr([&jetzt] { return jetzt; });
  Form1->setzeZufall(std::make_unique<SkriptZufall>(
      QList<int>{0, 2, 4, 6, 1, 1, 4, 1, 1, 1, 1, 0, 3, 2, 4, 0, 1, 6, 2, 3, 0, 1}));
  const auto frage = [&jetzt](int sekunden, const char* antwort) {
    Form1->bt_next->click();
    jetzt += sekunden * 1000;
    if (antwort != nullptr) {
      Form1->ed_antwort->setText(QString::fromUtf8(antwort));
      Form1->Bt_ok->click();
    }
  };
  frage(14, "2100");
  frage(38, "480");
  frage(9, nullptr);
  frage(25, nullptr);
  for (int tick = 0; tick < 179; ++tick) {
    Form1->Timer1Timer();
  }
  {
    Auswertung auswertung(Form1->mitschrift().protokoll(), Form1);
    auswertung.resize(1180, 640);  // as on a desktop screen; the offscreen one is smaller
    gut &= speichere(&auswertung, ziel.filePath(QStringLiteral("auswertung.png")));
  }  // gone before the main window takes its children with it
  zerstoereFenster();
  gut &= arbeitsblattBilder(ziel);
  return gut ? 0 : 1;
}

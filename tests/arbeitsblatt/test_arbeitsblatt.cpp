// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <algorithm>
#include <cmath>

#include "arbeitsblatt/arbeitsblatt.h"
#include "arbeitsblatt/aufgabenliste.h"
#include "arbeitsblatt/pdfflaeche.h"
#include "arbeitsblatt/seitenverteilung.h"
#include "datei/dateikennung.h"
#include "dateihilfe.h"
#include "generation/fragetypen.h"
#include "kleinerdatentraeger.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"
#include "sheet/schrift.h"
#include "testsystem.h"

// Declared before the first table uses it, which MinGW's compiler insists on.
Q_DECLARE_METATYPE(Platz)

namespace {

// A paint device that keeps what reaches its engine: texts with their baseline points and
// filled rectangles, in order.
class Mitschrift : public QPaintEngine {
 public:
  Mitschrift() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice* /*geraet*/) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& /*zustand*/) override {}
  void drawPixmap(const QRectF& /*r*/, const QPixmap& /*bild*/, const QRectF& /*q*/) override {}
  Type type() const override { return User; }
  void drawTextItem(const QPointF& ort, const QTextItem& text) override {
    zuege << QStringLiteral("text %1 %2").arg(text.text()).arg(ort.y(), 0, 'f', 2);
  }
  void drawRects(const QRectF* rechtecke, int anzahl) override {
    for (int i = 0; i < anzahl; ++i) {
      zuege << QStringLiteral("balken %1 %2").arg(rechtecke[i].y()).arg(rechtecke[i].height());
    }
  }
  QStringList zuege;
};

class MitschriftGeraet : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric wert) const override {
    switch (wert) {
      case PdmWidth:
        return 800;
      case PdmHeight:
        return 1200;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }
  mutable Mitschrift engine;
};

const QList<int> alleTypen = {1, 2, 3, 4, 5, 6, 7};

// Something other than a regular file under `pfad`: a pipe, a device (/dev/null's numbers), a
// folder or a socket. Empty when made, else why not.
QString legeAn(const QString& art, const QString& pfad) {
  if (art == u"Pipe") {
    return machePipe(pfad);
  }
  if (art == u"Gerät") {
    return macheGeraet(pfad);
  }
  if (art == u"Ordner") {
    return QDir().mkdir(pfad) ? QString() : QStringLiteral("mkdir scheitert");
  }
  return macheSteckdose(pfad);
}

// What identifies a file system object: which one it is, and what kind.
QString kennung(const QString& pfad) {
  const std::optional<Dateikennung> welche = dateiKennung(pfad);
  if (!welche) {
    return QStringLiteral("(fehlt)");
  }
  const QFileInfo info(pfad);
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(welche->geraet)
      .arg(welche->knoten)
      .arg(info.isDir())
      .arg(info.isFile())
      .arg(info.permissions().toInt());
}

QStringList eintraege(const QString& ordner) {
  return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Words as they stand, to compare the PDF's text with the sheet's description: the description
// speaks "·", ":" and the stacked fraction's bar, the PDF shows "- entspricht -".
QString nurWorte(QString text) {
  static const QList<std::pair<QRegularExpression, QString>> ersetzungen = {
      {QRegularExpression(QStringLiteral("\\bgeteilt durch\\b")), QStringLiteral(":")},
      {QRegularExpression(QStringLiteral("\\bdurch\\b")), QString()},
      {QRegularExpression(QStringLiteral("\\bmal\\b")), QStringLiteral("·")},
      {QRegularExpression(QStringLiteral("\\bminus\\b")), QStringLiteral("-")},
      {QRegularExpression(QStringLiteral("- entspricht -")), QStringLiteral("entspricht")},
      {QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")}};
  for (const auto& [muster, ersatz] : ersetzungen) {
    text.replace(muster, ersatz);
  }
  return text.trimmed();
}

}  // namespace

class TestArbeitsblatt : public QObject {
  Q_OBJECT

 private slots:
  void verteilung_data() {
    QTest::addColumn<QList<double>>("hoehen");
    QTest::addColumn<QList<Platz>>("plaetze");
    // Pages from 10 down to 100.
    QTest::newRow("alle auf einer Seite")
        << QList<double>{30, 30, 30} << QList<Platz>{{0, 10}, {0, 40}, {0, 70}};
    QTest::newRow("genau bis unten") << QList<double>{40, 50} << QList<Platz>{{0, 10}, {0, 50}};
    QTest::newRow("ein Pixel zu viel: neue Seite")
        << QList<double>{40, 51, 20} << QList<Platz>{{0, 10}, {1, 10}, {1, 61}};
    QTest::newRow("zu hoch: eigene Seite")
        << QList<double>{20, 200, 20} << QList<Platz>{{0, 10}, {1, 10}, {2, 10}};
  }
  void verteilung() {
    QFETCH(QList<double>, hoehen);
    QFETCH(QList<Platz>, plaetze);
    QCOMPARE(verteileAufSeiten(hoehen, 10, 100), plaetze);
  }

  // The answer key's sheet is drawn by the sheet writer itself: the same texts and bars on the
  // same rows as on the recording surface, moved to the block's place. (Their order is the
  // reading order, checked on the PDF's text.)
  void pdfFlaecheWieProtokoll_data() {
    QTest::addColumn<int>("typ");
    for (int typ = ersterTyp; typ <= letzterTyp; ++typ) {
      QTest::addRow("Typ %d", typ) << typ;
    }
  }
  void pdfFlaecheWieProtokoll() {
    QFETCH(int, typ);
    constexpr QPointF ecke(100, 200);
    Protokollflaeche protokoll;
    {
      Testnummerzufall zufall(typ * 31);
      Blatt blatt(protokoll);
      generatorFuer(typ)(zufall, blatt);
    }
    const double oberlaenge = QFontMetricsF(schrift(QStringLiteral("arial"), pixel8Punkt)).ascent();
    QStringList erwartet;
    int stiftY = 0;
    for (const Aufruf& aufruf : protokoll.aufrufe()) {
      if (aufruf.name == u"drawText" && !aufruf.text->isEmpty()) {
        erwartet << QStringLiteral("text %1 %2")
                        .arg(*aufruf.text)
                        .arg(ecke.y() + aufruf.zahlen[1] + oberlaenge, 0, 'f', 2);
      } else if (aufruf.name == u"moveTo") {
        stiftY = aufruf.zahlen[1];
      } else if (aufruf.name == u"lineTo") {
        erwartet << QStringLiteral("balken %1 1").arg(ecke.y() + stiftY);
      }
    }

    MitschriftGeraet geraet;
    {
      QPainter maler(&geraet);
      PdfFlaeche flaeche(&maler, ecke, Blatt::hoehe);
      Testnummerzufall zufall(typ * 31);
      Blatt blatt(flaeche);
      generatorFuer(typ)(zufall, blatt);
    }
    QStringList gezeichnet = geraet.engine.zuege;
    gezeichnet.sort();
    erwartet.sort();
    QCOMPARE(gezeichnet, erwartet);
  }

  // The PDF's text, in the order it is stored (as a screen reader and copying take it), reads
  // the worked solution as the solution window's description does: the rule-of-three block row
  // by row, "150 % - entspricht - 4500 €", not column by column.
  void lesereihenfolge_data() { pdfFlaecheWieProtokoll_data(); }
  void lesereihenfolge() {
    QFETCH(int, typ);
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("pdftotext")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    Protokollflaeche protokoll;
    Blatt beschriebenes(protokoll);
    {
      Testnummerzufall zufall(typ * 31);
      generatorFuer(typ)(zufall, beschriebenes);
    }
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("loesung.pdf"));
    {
      QPdfWriter schreiber(pdf);
      schreiber.setResolution(96);
      QPainter maler(&schreiber);
      PdfFlaeche flaeche(&maler, QPointF(20, 20), Blatt::hoehe);
      Testnummerzufall zufall(typ * 31);
      Blatt blatt(flaeche);
      generatorFuer(typ)(zufall, blatt);
    }
    QProcess leser;
    leser.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QVERIFY(leser.waitForFinished(60000) && leser.exitCode() == 0);
    QCOMPARE(nurWorte(QString::fromUtf8(leser.readAllStandardOutput())),
             nurWorte(beschriebenes.inWorten()));
  }

  // The worksheet holds the drill's questions for the number, the answer key draws each worked
  // solution as the drill did, and each answer key sheet is as deep as its solution, so that
  // nothing of it is cut.
  void aufgabenDesTests() {
    const QList<Aufgabe> aufgaben = ::aufgabenDesTests(4711, 40, alleTypen);
    QCOMPARE(aufgaben.size(), 40);
    Testnummerzufall zufall(4711);
    const double zeilenhoehe =
        QFontMetricsF(schrift(QStringLiteral("arial"), pixel8Punkt)).height();
    for (const Aufgabe& aufgabe : aufgaben) {
      Protokollflaeche protokoll;
      Blatt blatt(protokoll);
      const Frage frage = naechsteFrage(alleTypen, zufall, blatt);
      QCOMPARE(aufgabe.frage.frageText, frage.frageText);
      QCOMPARE(aufgabe.frage.sollWert, frage.sollWert);
      Protokollflaeche nochmal;
      zeichneLoesungsweg(aufgabe, nochmal);
      QCOMPARE(nochmal.aufrufe(), protokoll.aufrufe());
      int unten = 0;
      for (const Aufruf& aufruf : protokoll.aufrufe()) {
        if (aufruf.name == u"drawText" && !aufruf.text->isEmpty()) {
          unten = std::max(unten, aufruf.zahlen[1] + static_cast<int>(std::ceil(zeilenhoehe)));
        }
      }
      QVERIFY(aufgabe.loesungsHoehe >= unten);
      QVERIFY(aufgabe.loesungsHoehe <= Blatt::hoehe);
    }
  }

  void loesungsPfad_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("loesungen");
    QTest::newRow("pdf") << "blatt.pdf"
                         << "blatt-loesungen.pdf";
    QTest::newRow("PDF") << "/tmp/Klasse 7b.PDF"
                         << "/tmp/Klasse 7b-loesungen.pdf";
    QTest::newRow("ohne Endung") << "blatt"
                                 << "blatt-loesungen.pdf";
  }
  void loesungsPfad() {
    QFETCH(QString, pfad);
    QFETCH(QString, loesungen);
    QCOMPARE(::loesungsPfad(pfad), loesungen);
  }

  void schreibtBeideOderKeine() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
    QString fehler;
    Auftrag auftrag;
    auftrag.aufgaben = 3;
    QVERIFY(schreibeArbeitsblaetter(auftrag, pfad, fehler));
    for (const QString& datei : {pfad, ::loesungsPfad(pfad)}) {
      QFile pdf(datei);
      QVERIFY(pdf.open(QIODevice::ReadOnly));
      QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }

    const QString fehlt = ordner.filePath(QStringLiteral("gibt-es-nicht/blatt.pdf"));
    QVERIFY(!schreibeArbeitsblaetter(auftrag, fehlt, fehler));
    QVERIFY2(fehler.contains(fehlt), qPrintable(fehler));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
  }

  // A sheet or a key name that is a device, a pipe, a socket or a folder is refused and left
  // as it was; the temporary file renamed over /dev/null would have replaced it.
  void nurGewoehnlicheDateien_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("alsLoesungen");
    for (const char* art : {"Pipe", "Gerät", "Socket", "Ordner"}) {
      QTest::addRow("Blatt: %s", art) << QString::fromUtf8(art) << false;
      QTest::addRow("Lösungen: %s", art) << QString::fromUtf8(art) << true;
    }
  }
  void nurGewoehnlicheDateien() {
    QFETCH(QString, art);
    QFETCH(bool, alsLoesungen);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
    const QString besonders = alsLoesungen ? ::loesungsPfad(pfad) : pfad;
    if (const QString ohne = legeAn(art, besonders); !ohne.isEmpty()) {
      QSKIP(qPrintable(art + QStringLiteral(" lässt sich hier nicht anlegen: ") + ohne));
    }
    const QString vorher = kennung(besonders);

    QString fehler;
    Auftrag auftrag;
    auftrag.aufgaben = 1;
    QVERIFY(!schreibeArbeitsblaetter(auftrag, pfad, fehler));
    QVERIFY2(
        fehler.contains(besonders) && fehler.contains(QStringLiteral("keine gewöhnliche Datei")),
        qPrintable(fehler));
    QCOMPARE(kennung(besonders), vorher);
    QCOMPARE(eintraege(ordner.path()), QStringList{QFileInfo(besonders).fileName()});
  }

  // On a full disk the old pair stays byte for byte, and no cut-off PDF or temporary file is
  // left under any name. A sheet of one question and its key take about 36 KiB, of twenty
  // about 60 KiB.
  void volleFestplatte_data() {
    QTest::addColumn<int>("kilobyte");
    QTest::addColumn<bool>("altesPaar");
    QTest::newRow("altes Paar bleibt") << 80 << true;
    QTest::newRow("neue Namen bleiben frei") << 48 << false;
  }
  void volleFestplatte() {
    QFETCH(int, kilobyte);
    QFETCH(bool, altesPaar);
    QTemporaryDir ordner;
    KleinerDatentraeger platte(ordner.filePath(QStringLiteral("platte")), kilobyte);
    if (!platte.bereit()) {
      QSKIP("Ein tmpfs lässt sich hier nicht einhängen");
    }
    const QString pfad = platte.filePath(QStringLiteral("7b.pdf"));
    QString fehler;
    Auftrag auftrag;
    auftrag.aufgaben = 1;
    if (altesPaar) {
      QVERIFY2(schreibeArbeitsblaetter(auftrag, pfad, fehler), qPrintable(fehler));
    }
    const QStringList vorher = eintraege(platte.ordner());
    const QByteArray altesBlatt = inhalt(pfad);
    const QByteArray alteLoesungen = inhalt(::loesungsPfad(pfad));

    auftrag.aufgaben = 20;
    QVERIFY(!schreibeArbeitsblaetter(auftrag, pfad, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("kein Platz")), qPrintable(fehler));
    QVERIFY2(fehler.contains(pfad) || fehler.contains(::loesungsPfad(pfad)), qPrintable(fehler));
    QCOMPARE(eintraege(platte.ordner()), vorher);
    QCOMPARE(inhalt(pfad), altesBlatt);
    QCOMPARE(inhalt(::loesungsPfad(pfad)), alteLoesungen);
  }
};

QTEST_MAIN(TestArbeitsblatt)
#include "test_arbeitsblatt.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "banklesen.h"
#include "datei/systempfad.h"
#include "generation/ergebnistext.h"
#include "generation/fragetypen.h"
#include "moodle/antwortwert.h"
#include "moodle/loesungsbild.h"
#include "moodle/moodlebank.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"
#include "testsystem.h"

namespace {

const Aufgabenarten alleArten = {true, true, true, true, false};
const QString fest(QChar(0x00A0));

// Three different questions whose texts hold everything an HTML field in XML must carry
// through: markup characters, quotes, the end of a CDATA section, the euro sign and a no-break
// space. The values need rounding to two decimals.
Frage sonderFrage(Zufallsquelle& zufall, Blatt& blatt) {
  const int k = zufall.random(3);
  blatt.blattLeeren();
  blatt.schreibeAbsatz(QStringLiteral("a < b & \"c\""));
  Frage frage;
  frage.frageText = QStringLiteral("Preis „A&B“ <b>%1</b> ]]> 5") + fest + QStringLiteral("€?");
  frage.frageText = frage.frageText.arg(k);
  frage.sollWert = 1.2345L + k;
  return frage;
}

QString kuerzelVon(const QString& kennung) {
  return kennung.section(u'-', 0, 0);
}

QStringList pluginDateien(const QString& html) {
  static const QRegularExpression verweis(QStringLiteral("@@PLUGINFILE@@/([^\"]+)\""));
  QStringList namen;
  for (const QRegularExpressionMatch& m : verweis.globalMatch(html)) {
    namen << m.captured(1);
  }
  return namen;
}

// A generator whose answers rounded to two decimals are 0 for k < 5: 0, 0.001, ... 0.004.
Frage kleineFrage(Zufallsquelle& zufall, Blatt& blatt) {
  const int k = zufall.random(8);
  blatt.blattLeeren();
  Frage frage;
  frage.frageText = QStringLiteral("Wie viel sind %1 ?").arg(k);
  frage.sollWert = 0.001L * k;
  return frage;
}

// The answer Moodle counts as right: the one with fraction 100.
QString richtigeAntwort(const GeleseneFrage& f) {
  for (int k = 1;
       f.felder.contains(kter(QStringLiteral("answer"), k) + QStringLiteral("@fraction")); ++k) {
    if (f[kter(QStringLiteral("answer"), k) + QStringLiteral("@fraction")] == u"100") {
      return kter(QStringLiteral("answer"), k);
    }
  }
  return {};
}

QString einheitenHinweis(const QString& einheit) {
  return einheit.isEmpty() ? QString()
                           : QStringLiteral(
                                 " Die Einheit %1 darfst du mittippen oder weglassen; "
                                 "mit einer falschen Einheit gibt es nur die halbe "
                                 "Punktzahl.")
                                 .arg(einheit);
}

QImage alsRgb(const QImage& bild) {
  QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
  rgb.setDevicePixelRatio(1);
  return rgb;
}

}  // namespace

Q_DECLARE_METATYPE(Aufgabenarten)

// What stands under a name, without a regular file's content mattering; Windows tells no kind
// for its devices.
std::filesystem::file_type artUnter(const QString& pfad) {
  std::error_code fehlercode;
  return std::filesystem::status(systemPfad(pfad), fehlercode).type();
}

class TestMoodlebank : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    auftrag_ = {4711, alleArten, 20};
    QString fehler;
    varianten_ = bankVarianten(auftrag_, fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    fragen_ = leseBank(moodleXml(auftrag_.nummer, varianten_), fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
  }

  void antwortwert_data() {
    QTest::addColumn<long double>("wert");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("toleranz");
    QTest::newRow("ganz") << 126000.0L << "126000"
                          << "0";
    QTest::newRow("eine Stelle") << 27.9L << "27.9"
                                 << "0";
    QTest::newRow("zwei Stellen") << 0.25L << "0.25"
                                  << "0";
    QTest::newRow("negativ genau") << -12.5L << "-12.5"
                                   << "0";
    QTest::newRow("drei Stellen") << 1234.567L << "1234.57"
                                  << "0.005";
    QTest::newRow("Hälfte aufgerundet") << 0.125L << "0.13"
                                        << "0.005";
    QTest::newRow("abgerundet") << 0.994L << "0.99"
                                << "0.005";
    QTest::newRow("fast null") << 0.0015L << "0"
                               << "0.005";
    QTest::newRow("genau ein halbes Hundertstel") << 0.005L << "0.01"
                                                  << "0.005";
    // 9.995 is not exact in binary; rounding the written value, not the stored one, gives 10.
    QTest::newRow("Übertrag ins Ganze") << 9.995L << "10"
                                        << "0.005";
    QTest::newRow("Übertrag vor das Komma") << 99.999L << "100"
                                            << "0.005";
    QTest::newRow("negativ gerundet") << -0.125L << "-0.13"
                                      << "0.005";
    QTest::newRow("keine negative Null") << -0.001L << "0"
                                         << "0.005";
  }
  void antwortwert() {
    QFETCH(long double, wert);
    QFETCH(QString, antwort);
    QFETCH(QString, toleranz);
    const Antwortwert a = ::antwortwert(Real6(wert));
    QCOMPARE(a.wert, antwort);
    QCOMPARE(a.toleranz, toleranz);
    QCOMPARE(a.gerundet, toleranz != u"0");
  }

  // Every question of the bank is the one its stored draws give again, and its answer is that
  // question's value: exact where it has at most two decimals, otherwise asked for rounded.
  void antwortenPassenZuDenZiehungen() {
    const QList<GeleseneFrage> fragen = nurFragen();
    QCOMPARE(fragen.size(), varianten_.size());
    int gerundete = 0;
    for (qsizetype i = 0; i < fragen.size(); ++i) {
      const Variante& v = varianten_[i];
      Testnummerzufall zufall = v.vorher;
      Protokollflaeche flaeche;
      Blatt blatt(flaeche);
      const Frage neu = generatorFuer(v.typ)(zufall, blatt);
      QCOMPARE(neu.frageText, v.frage.frageText);

      const GeleseneFrage& f = fragen[i];
      const long double soll = v.frage.sollWert;
      const QString richtig = richtigeAntwort(f);
      QVERIFY(!richtig.isEmpty());
      const long double antwort = f[richtig + QStringLiteral("/text")].toDouble();
      // The value as the program writes it, nine significant digits: what "two decimals" and
      // rounding refer to.
      const QString dezimal = dezimalText(v.frage.sollWert);
      const long double geschrieben = dezimal.toDouble();
      QVERIFY(std::fabs(geschrieben - soll) <= 1e-8L * std::fabs(soll));
      const bool mehrAlsZwei = dezimal.contains(u'.') && dezimal.section(u'.', 1).size() > 2;
      QString text = v.frage.frageText.trimmed();
      const QByteArray kennung = f[QStringLiteral("idnumber")].toUtf8();
      if (mehrAlsZwei) {
        ++gerundete;
        QCOMPARE(f[richtig + QStringLiteral("/tolerance")], QStringLiteral("0.005"));
        QVERIFY2(std::fabs(antwort - geschrieben) <= 0.005L + 1e-12L, kennung.constData());
        text += QStringLiteral(" Runde auf zwei Nachkommastellen.");
      } else {
        QCOMPARE(f[richtig + QStringLiteral("/tolerance")], QStringLiteral("0"));
        QVERIFY2(std::fabs(antwort - soll) <= 1e-9L * std::fabs(soll), kennung.constData());
      }
      // The blanks in numbers are no-break spaces; zahlenBrechenNicht checks where.
      QCOMPARE(ohneHtmlEscapes(f[QStringLiteral("questiontext/text")])
                   .replace(fest, QStringLiteral(" ")),
               QStringLiteral("<p>") + text.replace(fest, QStringLiteral(" ")) +
                   einheitenHinweis(einheitZeichen(einheitDesTyps(v.typ))) +
                   QStringLiteral("</p>"));
      QVERIFY(f[QStringLiteral("generalfeedback/text")].startsWith(
          QStringLiteral("<p>Ergebnis: ") +
          ergebnisText(v.frage.sollWert, v.typ).replace(fest, QStringLiteral("&nbsp;")) +
          QStringLiteral("</p>")));
    }
    // The bank holds both kinds of answer, so both ways above were taken.
    QVERIFY(gerundete > 0);
    QVERIFY(gerundete < fragen.size());
  }

  void kategorienUndKennungen() {
    const QStringList erwartet = {
        "$course$/top/Prozentrechnung/Prozentwert/einfache Prozentsätze",
        "$course$/top/Prozentrechnung/Prozentwert mit Preisänderung",
        "$course$/top/Prozentrechnung/Prozentwert/schwierige Prozentsätze",
        "$course$/top/Prozentrechnung/Grundwert",
        "$course$/top/Prozentrechnung/Grundwert mit Preisänderung",
        "$course$/top/Prozentrechnung/Prozentsatz",
        "$course$/top/Prozentrechnung/Prozentsatz mit Preisänderung"};
    const QStringList kuerzel = {"PW", "PWHT", "PWS", "GW", "GWHT", "PS", "PSHT"};
    QStringList kategorien;
    QSet<QString> namen;
    QSet<QString> kennungen;
    QString kategorieKuerzel;
    int index = 0;
    for (const GeleseneFrage& f : fragen_) {
      if (f.typ == u"category") {
        kategorien << f[QStringLiteral("category/text")];
        kategorieKuerzel = kuerzel.value(kategorien.size() - 1);
        index = 0;
        continue;
      }
      QCOMPARE(f.typ, QStringLiteral("numerical"));
      const QString kennung = f[QStringLiteral("idnumber")];
      QVERIFY2(!kennungen.contains(kennung), qPrintable(kennung));
      QVERIFY2(!namen.contains(f[QStringLiteral("name/text")]),
               qPrintable(f[QStringLiteral("name/text")]));
      kennungen.insert(kennung);
      namen.insert(f[QStringLiteral("name/text")]);
      // Each question sits in its own kind's category, numbered from 001 within it.
      QCOMPARE(
          kennung,
          QStringLiteral("%1-4711-%2").arg(kategorieKuerzel).arg(++index, 3, 10, QLatin1Char('0')));
    }
    QCOMPARE(kategorien, erwartet);
    QCOMPARE(kennungen.size(), varianten_.size());
  }

  // Numbers in question texts never break across lines: every blank after a digit, in "3 000"
  // and before "%" or "€", is a no-break space.
  void zahlenBrechenNicht() {
    static const QRegularExpression brechbar(QStringLiteral("\\d (?=[\\d%€])"));
    static const QRegularExpression fest(QStringLiteral("\\d&nbsp;\\d{3}"));
    int gruppen = 0;
    for (const GeleseneFrage& f : nurFragen()) {
      const QString text = f[QStringLiteral("questiontext/text")];
      QVERIFY2(!brechbar.match(text).hasMatch(), qPrintable(text));
      gruppen += fest.match(text).hasMatch() ? 1 : 0;
    }
    QVERIFY(gruppen > 0);
  }

  // How Moodle grades what a pupil types in a German course. The unit may be typed or left out;
  // the other unit of the program gives half the marks, a wrong number none. A bare number
  // takes no unit. {w}: the right answer with a decimal comma, {z}: ten times it, {e}: the
  // question's unit, {f}: the other one.
  void bewertung_data() {
    QTest::addColumn<QString>("kuerzel");
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<double>("anteil");
    const QList<std::pair<QString, QString>> arten = {{"PW", ""},   {"PWHT", "€"}, {"PWS", ""},
                                                      {"GW", "€"},  {"GWHT", "€"}, {"PS", "%"},
                                                      {"PSHT", "%"}};
    for (const auto& [kuerzel, einheit] : arten) {
      const auto zeile = [&](const char* fall, const QString& eingabe, double anteil) {
        QTest::addRow("%s %s", qPrintable(kuerzel), fall)
            << kuerzel << einheit << eingabe << anteil;
      };
      zeile("ohne Einheit", "{w}", 1);
      zeile("zehnfach", "{z}", 0);
      zeile("null", "0", 0);
      if (einheit.isEmpty()) {
        zeile("mit %", "{w} %", -1);
      } else {
        zeile("richtige Einheit", "{w} {e}", 1);
        zeile("richtige Einheit ohne Leerzeichen", "{w}{e}", 1);
        zeile("falsche Einheit", "{w} {f}", 0.5);
        zeile("zehnfach mit falscher Einheit", "{z} {f}", 0);
      }
    }
  }
  void bewertung() {
    QFETCH(QString, kuerzel);
    QFETCH(QString, einheit);
    QFETCH(QString, eingabe);
    QFETCH(double, anteil);
    const QString falsche = einheit.isEmpty() ? QString()
                            : einheit == u"€" ? QStringLiteral("%")
                                              : QStringLiteral("€");
    int gesehen = 0;
    for (const GeleseneFrage& f : nurFragen()) {
      if (kuerzelVon(f[QStringLiteral("idnumber")]) != kuerzel) {
        continue;
      }
      ++gesehen;
      const QString richtig = f[richtigeAntwort(f) + QStringLiteral("/text")];
      QString text = eingabe;
      text.replace(QStringLiteral("{w}"), QString(richtig).replace(u'.', u','))
          .replace(QStringLiteral("{z}"),
                   QString::number(richtig.toDouble() * 10, 'f', 2).replace(u'.', u','))
          .replace(QStringLiteral("{e}"), einheit)
          .replace(QStringLiteral("{f}"), falsche);
      const QByteArray wo = (f[QStringLiteral("idnumber")] + u' ' + text).toUtf8();
      QVERIFY2(qFuzzyCompare(1 + moodleAnteil(f, text), 1 + anteil), wo.constData());
      // The right unit is Moodle's default one, which it shows with the right answer.
      QCOMPARE(f[QStringLiteral("units/unit/unit_name")], einheit);
    }
    QCOMPARE(gesehen, auftrag_.varianten);
  }

  // Every picture the feedback shows is embedded beside it, every embedded file is shown, and
  // each is the worked solution of its question, pixel for pixel, at twice the sheet's size.
  void bilder() {
    const QList<GeleseneFrage> fragen = nurFragen();
    for (qsizetype i = 0; i < fragen.size(); ++i) {
      const GeleseneFrage& f = fragen[i];
      const QString html = f[QStringLiteral("generalfeedback/text")];
      const QString datei = f[QStringLiteral("generalfeedback/file@name")];
      QCOMPARE(pluginDateien(html), QStringList{datei});
      QCOMPARE(datei,
               QStringLiteral("loesung-") + f[QStringLiteral("idnumber")] + QStringLiteral(".png"));
      QCOMPARE(f[QStringLiteral("generalfeedback/file@encoding")], QStringLiteral("base64"));
      QCOMPARE(f[QStringLiteral("generalfeedback/file@path")], QStringLiteral("/"));

      const QImage bild = QImage::fromData(
          QByteArray::fromBase64(f[QStringLiteral("generalfeedback/file")].toLatin1(),
                                 QByteArray::AbortOnBase64DecodingErrors),
          "PNG");
      QVERIFY2(!bild.isNull(), qPrintable(datei));
      QCOMPARE(bild.size(), QSize(2 * Blatt::breite, 2 * Blatt::hoehe));
      // Black and white only, so one bit a pixel.
      QCOMPARE(bild.depth(), 1);

      // The alt text is the solution in words, as a screen reader gets it in the program, and
      // ends with the result in its unit.
      QString worte;
      const QImage gemalt = loesungsBild(varianten_[i], worte);
      Protokollflaeche protokoll;
      Blatt blatt(protokoll);
      Testnummerzufall zufall = varianten_[i].vorher;
      varianten_[i].generator(zufall, blatt);
      QCOMPARE(worte, blatt.inWorten());
      QVERIFY(worte.count(u'\n') > 1);
      const QString ergebnis = ergebnisText(varianten_[i].frage.sollWert, varianten_[i].typ);
      static const QRegularExpression altText(QStringLiteral("alt=\"([^\"]*)\""));
      const QString alt = ohneHtmlEscapes(altText.match(html).captured(1));
      QVERIFY2(alt.startsWith(QStringLiteral("Lösungsweg: ")), qPrintable(alt));
      QVERIFY2(alt.endsWith(QStringLiteral(". Ergebnis: ") + ergebnis), qPrintable(alt));
      qsizetype ab = 0;
      for (const QString& zeile : worte.split(u'\n', Qt::SkipEmptyParts)) {
        ab = alt.indexOf(zeile.trimmed(), ab);
        QVERIFY2(ab >= 0, qPrintable(zeile));
      }
      if (i % auftrag_.varianten == 0) {  // one per kind: decoding is slow in a debug build
        QCOMPARE(alsRgb(bild), alsRgb(gemalt));
      }
    }
  }

  // The bank keeps every pixel, whatever colours a picture holds.
  void pngGenau_data() {
    QTest::addColumn<QImage>("bild");
    QImage zweifarbig(41, 3, QImage::Format_RGB32);  // a row that does not fill its last byte
    zweifarbig.fill(Qt::white);
    zweifarbig.setPixel(0, 0, qRgb(0, 0, 0));
    zweifarbig.setPixel(40, 2, qRgb(0, 0, 0));
    QImage einfarbig(5, 5, QImage::Format_RGB32);
    einfarbig.fill(qRgb(30, 60, 90));
    QImage grau = zweifarbig;
    grau.setPixel(3, 1, qRgb(17, 17, 17));
    grau.setPixel(39, 2, qRgb(200, 200, 200));
    QImage bunt = grau;
    bunt.setPixel(5, 5, qRgb(255, 0, 0));
    bunt.setPixel(6, 5, qRgb(0, 0, 254));
    QImage verlauf(300, 2, QImage::Format_RGB32);
    for (int x = 0; x < verlauf.width(); ++x) {
      verlauf.setPixel(x, 0, qRgb(x % 256, x / 2, 7));
      verlauf.setPixel(x, 1, qRgb(0, x % 256, 255 - x % 256));
    }
    QTest::newRow("schwarz und weiß") << zweifarbig;
    QTest::newRow("eine Farbe") << einfarbig;
    QTest::newRow("nur Grau") << grau;
    QTest::newRow("wenige Farben") << bunt;
    QTest::newRow("mehr als 256 Farben") << verlauf;
  }
  void pngGenau() {
    QFETCH(QImage, bild);
    const QByteArray png = pngDaten(bild);
    QCOMPARE(alsRgb(QImage::fromData(png, "PNG")), alsRgb(bild));
    QCOMPARE(pngDaten(bild), png);
  }

  void gleicheEingabeGleicheBytes() {
    const Bankauftrag klein = {4711, alleArten, 2};
    QString fehler;
    const QByteArray eins = moodleBank(klein, fehler);
    QVERIFY2(!eins.isEmpty(), qPrintable(fehler));
    QCOMPARE(moodleBank(klein, fehler), eins);
    QVERIFY(moodleBank({4712, alleArten, 2}, fehler) != eins);
  }

  // Markup, quotes, "]]>", the euro sign and no-break spaces come through as written.
  void sonderzeichen() {
    const QList<Variante> varianten = zieheVarianten(4711, 7, 3, sonderFrage);
    QString fehler;
    const QList<GeleseneFrage> fragen = leseBank(moodleXml(4711, varianten), fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    QCOMPARE(fragen.size(), 4);
    for (qsizetype i = 0; i < varianten.size(); ++i) {
      const GeleseneFrage& f = fragen[i + 1];
      const Frage& frage = varianten[i].frage;
      QCOMPARE(ohneHtmlEscapes(f[QStringLiteral("questiontext/text")]),
               QStringLiteral("<p>") + frage.frageText +
                   QStringLiteral(" Runde auf zwei Nachkommastellen.") +
                   einheitenHinweis(QStringLiteral("%")) + QStringLiteral("</p>"));
      const QString rueckmeldung = ohneHtmlEscapes(f[QStringLiteral("generalfeedback/text")]);
      QVERIFY2(rueckmeldung.startsWith(QStringLiteral("<p>Ergebnis: ") +
                                       ergebnisText(frage.sollWert, 7) + QStringLiteral("</p>")),
               qPrintable(rueckmeldung));
      QVERIFY(rueckmeldung.contains(QStringLiteral("alt=\"Lösungsweg: a < b & \"c\". Ergebnis: ")));
      QCOMPARE(f[richtigeAntwort(f) + QStringLiteral("/text")],
               QString::number(static_cast<double>(frage.sollWert), 'f', 2));
    }
  }

  // A generator with few different questions gives fewer than asked, never a repeat; every real
  // type has enough for the largest bank.
  void wiederholungen_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("drei verschiedene") << 0 << 3;
    for (int typ = ersterTyp; typ <= letzterTyp; ++typ) {
      QTest::addRow("Typ %d", typ) << typ << Bankauftrag::hoechstensVarianten;
    }
  }
  void wiederholungen() {
    QFETCH(int, typ);
    QFETCH(int, erwartet);
    const Generator generator = typ == 0 ? sonderFrage : generatorFuer(typ);
    const QList<Variante> varianten =
        zieheVarianten(4711, typ, Bankauftrag::hoechstensVarianten, generator);
    QSet<QString> texte;
    for (const Variante& v : varianten) {
      texte.insert(v.frage.frageText);
    }
    QCOMPARE(varianten.size(), erwartet);
    QCOMPARE(texte.size(), erwartet);
  }

  // A question whose answer rounds to 0 would take 0, a wrong sign or a slip of a factor ten
  // as right: it is drawn anew, in any bank.
  void keineAntwortNull() {
    const QList<Variante> klein = zieheVarianten(4711, 1, 3, kleineFrage);
    QCOMPARE(klein.size(), 3);
    for (const Variante& v : klein) {
      QVERIFY2(::antwortwert(v.frage.sollWert).wert != u"0", qPrintable(v.frage.frageText));
    }
    for (const int nummer : {1, 4711, 999999}) {
      QString fehler;
      const Aufgabenarten mitSchweren = {true, true, true, true, true};
      const QList<Variante> alle =
          bankVarianten({nummer, mitSchweren, Bankauftrag::hoechstensVarianten}, fehler);
      QCOMPARE(alle.size(), typenliste(mitSchweren).size() * Bankauftrag::hoechstensVarianten);
      for (const Variante& v : alle) {
        QVERIFY2(::antwortwert(v.frage.sollWert).wert != u"0", qPrintable(v.frage.frageText));
      }
    }
  }

  // The size, rounded up, and above PHP's default upload limit of 2 MB what to do about it.
  void groesse_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("groesse");
    QTest::addColumn<bool>("hinweis");
    QTest::newRow("leer") << qint64{0} << "Größe: 0 kB." << false;
    QTest::newRow("ein Byte") << qint64{1} << "Größe: 1 kB." << false;
    QTest::newRow("knapp ein MB") << qint64{1024 * 1024 - 1} << "Größe: 1,0 MB." << false;
    QTest::newRow("genau die Grenze") << phpUploadGrenze << "Größe: 2,0 MB." << false;
    QTest::newRow("ein Byte darüber") << phpUploadGrenze + 1 << "Größe: 2,1 MB." << true;
    QTest::newRow("sieben mal 200") << qint64{8178000} << "Größe: 7,8 MB." << true;
  }
  void groesse() {
    QFETCH(qint64, bytes);
    QFETCH(QString, groesse);
    QFETCH(bool, hinweis);
    const QString text = groessenHinweis(bytes);
    QVERIFY2(text.startsWith(groesse), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("--varianten")), hinweis);
    QCOMPARE(text.contains(QStringLiteral("upload_max_filesize")), hinweis);
  }

  void falscheAuftraege_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<Aufgabenarten>("arten");
    QTest::addColumn<int>("varianten");
    QTest::addColumn<QString>("option");
    QTest::newRow("keine Variante") << 4711 << alleArten << 0 << "--varianten";
    QTest::newRow("zu viele Varianten") << 4711 << alleArten << 201 << "--varianten";
    // Only the box for price changes, which adds nothing without a kind.
    QTest::newRow("keine Aufgabenart")
        << 4711 << Aufgabenarten{false, false, false, true, false} << 20 << "--typen";
    QTest::newRow("Nummer 0") << 0 << alleArten << 20 << "--nummer";
    QTest::newRow("Nummer zu groß") << 1000000 << alleArten << 20 << "--nummer";
  }
  void falscheAuftraege() {
    QFETCH(int, nummer);
    QFETCH(Aufgabenarten, arten);
    QFETCH(int, varianten);
    QFETCH(QString, option);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bank.xml"));
    QString fehler;
    QVERIFY(!schreibeMoodleBank({nummer, arten, varianten}, pfad, fehler));
    QVERIFY2(fehler.startsWith(option + u':'), qPrintable(fehler));
    QVERIFY(!QFileInfo::exists(pfad));
    QVERIFY(moodleBank({nummer, arten, varianten}, fehler).isEmpty());
    QVERIFY2(fehler.startsWith(option + u':'), qPrintable(fehler));
  }

  // A folder, a device, a pipe or a name in a missing folder is refused and left as it was;
  // nothing is left behind beside it.
  void falscheZiele_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Ordner") << "ordner";
    QTest::newRow("Gerät") << "geraet";
    QTest::newRow("Pipe") << "pipe";
    QTest::newRow("fehlender Ordner") << "fehlt";
  }
  void falscheZiele() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QString pfad;
    QString genannt;
    if (art == u"ordner") {
      pfad = ordner.filePath(QStringLiteral("sammlung"));
      QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("sammlung")));
      genannt = pfad;
    } else if (art == u"geraet") {
      pfad = nullGeraet();
      genannt = pfad;
    } else if (art == u"pipe") {
      pfad = ordner.filePath(QStringLiteral("bank.xml"));
      if (const QString ohne = machePipe(pfad); !ohne.isEmpty()) {
        QSKIP(qPrintable(ohne));
      }
      genannt = pfad;
    } else {
      pfad = ordner.filePath(QStringLiteral("fehlt/bank.xml"));
      genannt = ordner.filePath(QStringLiteral("fehlt"));
    }
    const QStringList vorher =
        QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const std::filesystem::file_type vorherArt = artUnter(pfad);
    QVERIFY(art == u"fehlt" ? vorherArt == std::filesystem::file_type::not_found
                            : vorherArt != std::filesystem::file_type::regular);
    QString fehler;
    QVERIFY(!schreibeMoodleBank({4711, alleArten, 1}, pfad, fehler));
    QVERIFY2(fehler.contains(genannt), qPrintable(fehler));

    QCOMPARE(QDir(ordner.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             vorher);
    QCOMPARE(artUnter(pfad), vorherArt);
  }

  // An existing file is replaced as a whole by the bank.
  void ersetztDatei() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bank.xml"));
    QFile alt(pfad);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    QVERIFY(alt.write(QByteArray(100000, 'x')) == 100000);
    alt.close();
    const Bankauftrag klein = {4711, {true, false, false, false, true}, 2};
    QString fehler;
    QVERIFY2(schreibeMoodleBank(klein, pfad, fehler), qPrintable(fehler));
    QFile neu(pfad);
    QVERIFY(neu.open(QIODevice::ReadOnly));
    QCOMPARE(neu.readAll(), moodleBank(klein, fehler));
  }

 private:
  QList<GeleseneFrage> nurFragen() const {
    QList<GeleseneFrage> fragen;
    for (const GeleseneFrage& f : fragen_) {
      if (f.typ != u"category") {
        fragen << f;
      }
    }
    return fragen;
  }

  Bankauftrag auftrag_;
  QList<Variante> varianten_;
  QList<GeleseneFrage> fragen_;
};

QTEST_MAIN(TestMoodlebank)
#include "test_moodlebank.moc"

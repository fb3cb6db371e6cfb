// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/seitenleser.h"

#include <sqlite3.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>

namespace speicherintern {

namespace {

// The file header and the log's, as the file format lays them out.
constexpr qsizetype dateikopf = 100;
constexpr QByteArrayView magie("SQLite format 3\0", 16);
constexpr qsizetype logKopf = 32;
constexpr qsizetype rahmenKopf = 24;
constexpr quint32 logMagie = 0x377f0682;  // the low bit tells the byte order of the sums
constexpr quint32 logVersion = 3007000;
constexpr int kleinsteSeite = 512;
constexpr int groessteSeite = 65536;
constexpr int ueblicheSeite = 4096;
// Below this many usable bytes a page cannot hold four cells; SQLite refuses such files.
constexpr int kleinsteNutzbare = 480;

quint16 zahl16(const QByteArray& bytes, qsizetype stelle) {
  return qFromBigEndian<quint16>(bytes.constData() + stelle);
}

quint32 zahl32(const QByteArray& bytes, qsizetype stelle) {
  return qFromBigEndian<quint32>(bytes.constData() + stelle);
}

bool istSeitengroesse(int groesse) {
  return groesse >= kleinsteSeite && groesse <= groessteSeite && (groesse & (groesse - 1)) == 0;
}

// The page size as the header gives it: 1 stands for 65536.
int seitengroesseAus(const QByteArray& kopf) {
  const int wert = zahl16(kopf, 16);
  return wert == 1 ? groessteSeite : wert;
}

// SQLite's varint: seven bits a byte, high bit first, the ninth byte whole. Moves `stelle` past it.
std::optional<qint64> varint(const QByteArray& bytes, qsizetype& stelle, qsizetype ende) {
  quint64 wert = 0;
  for (int i = 0; i < 9; ++i) {
    if (stelle >= ende) {
      return std::nullopt;
    }
    const auto byte = static_cast<quint8>(bytes[stelle++]);
    if (i == 8) {
      return static_cast<qint64>((wert << 8) | byte);
    }
    wert = (wert << 7) | (byte & 0x7f);
    if ((byte & 0x80) == 0) {
      break;
    }
  }
  return static_cast<qint64>(wert);
}

// The length of a value of a serial type in a record's body; nothing for the two reserved.
std::optional<qint64> wertLaenge(qint64 typ) {
  static constexpr std::array<qint64, 12> laengen = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
  if (typ < 0) {
    return std::nullopt;
  }
  if (typ < 12) {
    return laengen[typ] < 0 ? std::nullopt : std::optional(laengen[typ]);
  }
  return (typ - 12) / 2;
}

QVariant wert(const QByteArray& bytes, qsizetype stelle, qint64 typ, qint64 laenge) {
  const char* daten = bytes.constData() + stelle;
  if (typ == 0) {
    return {};
  }
  if (typ == 8 || typ == 9) {
    return QVariant(static_cast<qint64>(typ - 8));
  }
  if (typ == 7) {
    const quint64 bits = qFromBigEndian<quint64>(daten);
    double zahl = 0;
    std::memcpy(&zahl, &bits, sizeof zahl);
    return QVariant(zahl);
  }
  if (typ < 7) {
    // Big-endian two's complement of 1 to 8 bytes, the sign in the first.
    qint64 zahl = static_cast<qint8>(daten[0]);
    for (qint64 i = 1; i < laenge; ++i) {
      zahl = static_cast<qint64>(static_cast<quint64>(zahl) << 8) | static_cast<quint8>(daten[i]);
    }
    return QVariant(zahl);
  }
  if (typ % 2 == 0) {
    return QVariant(QByteArray(daten, laenge));
  }
  return QVariant(QString::fromUtf8(daten, laenge));
}

// A record: a header of its length and the serial types, then the values, which must fill the
// payload exactly.
std::optional<QVariantList> datensatz(const QByteArray& nutzlast) {
  qsizetype stelle = 0;
  const std::optional<qint64> kopfLaenge = varint(nutzlast, stelle, nutzlast.size());
  if (!kopfLaenge || *kopfLaenge < stelle || *kopfLaenge > nutzlast.size()) {
    return std::nullopt;
  }
  QList<std::pair<qint64, qint64>> typen;  // serial type, length
  qint64 koerper = *kopfLaenge;
  while (stelle < *kopfLaenge) {
    const std::optional<qint64> typ = varint(nutzlast, stelle, *kopfLaenge);
    const std::optional<qint64> laenge = typ ? wertLaenge(*typ) : std::nullopt;
    if (!laenge || *laenge > nutzlast.size() - koerper) {
      return std::nullopt;
    }
    typen.append({*typ, *laenge});
    koerper += *laenge;
  }
  if (koerper != nutzlast.size()) {
    return std::nullopt;
  }
  QVariantList werte;
  qsizetype lesestelle = *kopfLaenge;
  for (const auto& [typ, laenge] : typen) {
    werte.append(wert(nutzlast, lesestelle, typ, laenge));
    lesestelle += laenge;
  }
  return werte;
}

// The checksum of the log over whole pairs of 32-bit words, going on from `s1` and `s2`.
void logSumme(const QByteArray& bytes, bool grossEndian, quint32& s1, quint32& s2) {
  for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
    const quint32 x0 = grossEndian ? qFromBigEndian<quint32>(bytes.constData() + i)
                                   : qFromLittleEndian<quint32>(bytes.constData() + i);
    const quint32 x1 = grossEndian ? qFromBigEndian<quint32>(bytes.constData() + i + 4)
                                   : qFromLittleEndian<quint32>(bytes.constData() + i + 4);
    s1 += x0 + s2;
    s2 += x1 + s1;
  }
}

bool istInnen(Seitenart art) {
  return art == Seitenart::indexInnen || art == Seitenart::tabelleInnen;
}

// Where a page's b-tree header begins: behind the file header on the first page.
qsizetype kopfstelle(int seite) {
  return seite == 1 ? dateikopf : 0;
}

// A page's header, as far as it is sane.
struct Aufbau {
  Seitenart art = Seitenart::keine;
  qsizetype kopf = 0;
  int anzahl = 0;           // cells, as the header counts them
  QList<qsizetype> zellen;  // where they begin; those pointing outside the cells' area left out
};

std::optional<Aufbau> aufbauVon(const QByteArray& bytes, int seite, int nutzbar) {
  const qsizetype kopf = kopfstelle(seite);
  if (bytes.size() < nutzbar || kopf + 12 > nutzbar) {
    return std::nullopt;
  }
  const auto art = static_cast<Seitenart>(bytes[kopf]);
  if (art != Seitenart::indexInnen && art != Seitenart::tabelleInnen &&
      art != Seitenart::indexBlatt && art != Seitenart::tabelleBlatt) {
    return std::nullopt;
  }
  const qsizetype kopflaenge = istInnen(art) ? 12 : 8;
  const int anzahl = zahl16(bytes, kopf + 3);
  const qsizetype zeigerEnde = kopf + kopflaenge + 2 * static_cast<qsizetype>(anzahl);
  const int beginn = zahl16(bytes, kopf + 5) == 0 ? groessteSeite : zahl16(bytes, kopf + 5);
  if (zeigerEnde > nutzbar || beginn < zeigerEnde || beginn > nutzbar) {
    return std::nullopt;
  }
  Aufbau aufbau{art, kopf, anzahl, {}};
  for (int i = 0; i < anzahl; ++i) {
    const qsizetype zeiger = zahl16(bytes, kopf + kopflaenge + 2 * i);
    if (zeiger >= beginn && zeiger < nutzbar) {
      aufbau.zellen.append(zeiger);
    }
  }
  return aufbau;
}

}  // namespace

bool Seitenleser::oeffne(const QString& pfad) {
  int systemFehler = 0;
  if (datei_.oeffne(pfad, systemFehler) != SQLITE_OK) {
    return false;
  }
  const qint64 groesse = datei_.groesse();
  const QByteArray kopf = datei_.lies(0, dateikopf, systemFehler);
  kopfHeil_ = kopf.size() == dateikopf && kopf.startsWith(magie) &&
              istSeitengroesse(seitengroesseAus(kopf)) &&
              seitengroesseAus(kopf) - static_cast<quint8>(kopf[20]) >= kleinsteNutzbare;
  if (kopfHeil_) {
    seitengroesse_ = seitengroesseAus(kopf);
    reserviert_ = static_cast<quint8>(kopf[20]);
  }
  leseLog(pfad + QStringLiteral("-wal"));
  if (!kopfHeil_ && imLog_.isEmpty()) {
    seitengroesse_ = rateSeitengroesse(groesse);
  }
  seitenzahl_ = static_cast<int>(std::min<qint64>(groesse / seitengroesse_, INT_MAX));
  if (logSeiten_ > 0) {
    seitenzahl_ = logSeiten_;  // the log's last commit tells the length after it
  }
  const QByteArray erste = roh(1);
  if (kopfHeil_ && erste.size() >= dateikopf && logSeiten_ == 0) {
    // The length in the header counts only if it was written by the version that wrote the file
    // last; pages behind it belong to no table.
    const quint32 laenge = zahl32(erste, 28);
    if (laenge > 0 && zahl32(erste, 92) == zahl32(erste, 24)) {
      seitenzahl_ = static_cast<int>(std::min<quint32>(laenge, INT_MAX));
    }
  }
  if (seitenzahl_ <= 0) {
    return false;
  }
  if (kopfHeil_ && erste.startsWith(magie)) {
    leseFreiliste(erste);
  }
  leseBaeume();
  return true;
}

void Seitenleser::leseLog(const QString& pfad) {
  // The log carries no locks of SQLite's (those lie on the file and the shared memory), so
  // reading it through a descriptor of ours takes none away.
  log_.setFileName(pfad);
  if (!log_.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray kopf = log_.read(logKopf);
  if (kopf.size() != logKopf || (zahl32(kopf, 0) & ~1U) != logMagie ||
      zahl32(kopf, 4) != logVersion) {
    return;
  }
  const bool grossEndian = (zahl32(kopf, 0) & 1U) != 0;
  const int groesse = static_cast<int>(zahl32(kopf, 8));
  quint32 s1 = 0;
  quint32 s2 = 0;
  logSumme(kopf.first(24), grossEndian, s1, s2);
  if (!istSeitengroesse(groesse) || (kopfHeil_ && groesse != seitengroesse_) ||
      s1 != zahl32(kopf, 24) || s2 != zahl32(kopf, 28)) {
    return;
  }
  // Frames count up to the last commit whose sums all agree: a frame with another salt is
  // left from before the log began anew, one whose sum is wrong was being written.
  QHash<int, qint64> offen;
  for (qint64 stelle = logKopf;; stelle += rahmenKopf + groesse) {
    if (!log_.seek(stelle)) {
      break;
    }
    const QByteArray rahmen = log_.read(rahmenKopf + groesse);
    if (rahmen.size() != rahmenKopf + groesse || zahl32(rahmen, 8) != zahl32(kopf, 16) ||
        zahl32(rahmen, 12) != zahl32(kopf, 20)) {
      break;
    }
    logSumme(rahmen.first(8), grossEndian, s1, s2);
    logSumme(rahmen.sliced(rahmenKopf), grossEndian, s1, s2);
    if (s1 != zahl32(rahmen, 16) || s2 != zahl32(rahmen, 20)) {
      break;
    }
    offen.insert(static_cast<int>(zahl32(rahmen, 0)), stelle + rahmenKopf);
    if (const quint32 laenge = zahl32(rahmen, 4); laenge != 0) {
      imLog_.insert(offen);
      offen.clear();
      logSeiten_ = static_cast<int>(std::min<quint32>(laenge, INT_MAX));
    }
  }
  if (!imLog_.isEmpty() && !kopfHeil_) {
    seitengroesse_ = groesse;
  }
}

// Where a cell's parts lie on its page.
struct Seitenleser::Zelle {
  quint32 kind = 0;  // of an inner page
  qint64 rowid = 0;
  qint64 laenge = 0;       // of the payload
  qsizetype nutzlast = 0;  // where its part on the page begins
  qint64 lokal = 0;        // how much of it is on the page
  quint32 ueberlauf = 0;   // the first overflow page, 0 if none
  qsizetype ende = 0;
};

QByteArray Seitenleser::roh(int seite) {
  if (seite < 1 || seite > seitenzahl_) {
    return {};
  }
  if (const auto imLog = imLog_.constFind(seite); imLog != imLog_.cend()) {
    if (log_.seek(*imLog)) {
      QByteArray bytes = log_.read(seitengroesse_);
      if (bytes.size() == seitengroesse_) {
        return bytes;
      }
    }
    return {};
  }
  int systemFehler = 0;
  QByteArray bytes =
      datei_.lies(static_cast<qint64>(seite - 1) * seitengroesse_, seitengroesse_, systemFehler);
  return bytes.size() == seitengroesse_ ? bytes : QByteArray();
}

std::optional<Seitenleser::Zelle> Seitenleser::zelleBei(const QByteArray& bytes, qsizetype stelle,
                                                        Seitenart art, int nutzbar) {
  Zelle zelle;
  if (istInnen(art)) {
    if (stelle + 4 > nutzbar) {
      return std::nullopt;
    }
    zelle.kind = zahl32(bytes, stelle);
    stelle += 4;
  }
  if (art == Seitenart::tabelleInnen) {
    const std::optional<qint64> rowid = varint(bytes, stelle, nutzbar);
    zelle.rowid = rowid.value_or(0);
    zelle.ende = stelle;
    return rowid ? std::optional(zelle) : std::nullopt;
  }
  const std::optional<qint64> laenge = varint(bytes, stelle, nutzbar);
  if (!laenge || *laenge < 0) {
    return std::nullopt;
  }
  const bool tabelle = art == Seitenart::tabelleBlatt;
  if (tabelle) {
    const std::optional<qint64> rowid = varint(bytes, stelle, nutzbar);
    if (!rowid) {
      return std::nullopt;
    }
    zelle.rowid = *rowid;
  }
  // How much of the payload stays on the page, as SQLite decides it.
  const qint64 u = nutzbar;
  const qint64 hoechstens = tabelle ? u - 35 : (u - 12) * 64 / 255 - 23;
  const qint64 mindestens = (u - 12) * 32 / 255 - 23;
  zelle.laenge = *laenge;
  zelle.lokal = *laenge;
  if (*laenge > hoechstens) {
    const qint64 k = mindestens + (*laenge - mindestens) % (u - 4);
    zelle.lokal = k <= hoechstens ? k : mindestens;
  }
  zelle.nutzlast = stelle;
  zelle.ende = stelle + zelle.lokal;
  if (zelle.lokal < zelle.laenge) {
    if (zelle.ende + 4 > nutzbar) {
      return std::nullopt;
    }
    zelle.ueberlauf = zahl32(bytes, zelle.ende);
    zelle.ende += 4;
  }
  if (zelle.ende > nutzbar) {
    return std::nullopt;
  }
  return zelle;
}

Seiteninhalt Seitenleser::lies(int seite) {
  Seiteninhalt inhalt;
  const QByteArray bytes = roh(seite);
  const std::optional<Aufbau> aufbau = aufbauVon(bytes, seite, nutzbar());
  if (!aufbau) {
    return inhalt;
  }
  inhalt.art = aufbau->art;
  for (const qsizetype stelle : aufbau->zellen) {
    const std::optional<Zelle> zelle = zelleBei(bytes, stelle, aufbau->art, nutzbar());
    if (!zelle) {
      continue;
    }
    if (istInnen(aufbau->art) && istSeite(zelle->kind)) {
      inhalt.kinder.append(static_cast<int>(zelle->kind));
    }
    if (aufbau->art == Seitenart::tabelleInnen) {
      continue;  // an inner page of a table holds keys only
    }
    const std::optional<QByteArray> last = nutzlast(bytes, *zelle);
    if (std::optional<QVariantList> werte = last ? datensatz(*last) : std::nullopt) {
      inhalt.saetze.append({zelle->rowid, std::move(*werte)});
    }
  }
  if (const quint32 rechts = zahl32(bytes, aufbau->kopf + 8);
      istInnen(aufbau->art) && istSeite(rechts)) {
    inhalt.kinder.append(static_cast<int>(rechts));
  }
  return inhalt;
}

std::optional<QByteArray> Seitenleser::nutzlast(const QByteArray& seite, const Zelle& zelle) {
  if (zelle.laenge > static_cast<qint64>(seitenzahl_) * nutzbar()) {
    return std::nullopt;
  }
  QByteArray last = seite.mid(zelle.nutzlast, zelle.lokal);
  QSet<quint32> gesehen;
  quint32 naechste = zelle.ueberlauf;
  while (last.size() < zelle.laenge) {
    if (!istSeite(naechste) || gesehen.contains(naechste) || frei(static_cast<int>(naechste))) {
      return std::nullopt;
    }
    gesehen.insert(naechste);
    const QByteArray bytes = roh(static_cast<int>(naechste));
    if (bytes.isEmpty()) {
      return std::nullopt;
    }
    last.append(bytes.sliced(4, std::min<qint64>(nutzbar() - 4, zelle.laenge - last.size())));
    naechste = zahl32(bytes, 0);
  }
  // The last page of a chain points nowhere; one that does is no page of this chain.
  if (naechste != 0 && zelle.ueberlauf != 0) {
    return std::nullopt;
  }
  return last;
}

int Seitenleser::rateSeitengroesse(qint64 dateigroesse) {
  // SQLite fills a page's cells from its end: the size at which most pages have a cell that
  // ends at the end of the page is the one the file was written with.
  int beste = ueblicheSeite;
  int besteTreffer = 0;
  for (int groesse = kleinsteSeite; groesse <= groessteSeite; groesse *= 2) {
    seitengroesse_ = groesse;
    reserviert_ = 0;
    seitenzahl_ = static_cast<int>(std::min<qint64>(dateigroesse / groesse, INT_MAX));
    int treffer = 0;
    for (int seite = 1; seite <= seitenzahl_; ++seite) {
      treffer += endeBelegt(seite) ? 1 : 0;
    }
    if (treffer > besteTreffer) {
      beste = groesse;
      besteTreffer = treffer;
    }
  }
  return beste;
}

bool Seitenleser::endeBelegt(int seite) {
  const QByteArray bytes = roh(seite);
  const std::optional<Aufbau> aufbau = aufbauVon(bytes, seite, nutzbar());
  if (!aufbau || aufbau->zellen.isEmpty() || aufbau->zellen.size() != aufbau->anzahl) {
    return false;
  }
  qsizetype ende = 0;
  for (const qsizetype stelle : aufbau->zellen) {
    if (const std::optional<Zelle> zelle = zelleBei(bytes, stelle, aufbau->art, nutzbar())) {
      ende = std::max(ende, zelle->ende);
    }
  }
  // The free blocks between the cells, in ascending order.
  for (qsizetype block = zahl16(bytes, aufbau->kopf + 1); block != 0 && block + 4 <= nutzbar();) {
    ende = std::max<qsizetype>(ende, block + zahl16(bytes, block + 2));
    const qsizetype naechster = zahl16(bytes, block);
    if (naechster <= block) {
      break;
    }
    block = naechster;
  }
  // Up to three bytes at the end may be left over as a fragment.
  return ende <= nutzbar() && ende + 3 >= nutzbar();
}

void Seitenleser::leseFreiliste(const QByteArray& erste) {
  const quint32 jeStamm = static_cast<quint32>(nutzbar() / 4 - 2);
  for (quint32 stamm = zahl32(erste, 32); istSeite(stamm) && !frei_.contains(stamm);) {
    frei_.insert(static_cast<int>(stamm));
    const QByteArray bytes = roh(static_cast<int>(stamm));
    if (bytes.isEmpty() || zahl32(bytes, 4) > jeStamm) {
      break;
    }
    for (quint32 i = 0; i < zahl32(bytes, 4); ++i) {
      if (const quint32 blatt = zahl32(bytes, 8 + 4 * i); istSeite(blatt)) {
        frei_.insert(static_cast<int>(blatt));
      }
    }
    stamm = zahl32(bytes, 0);
  }
}

QList<int> Seitenleser::baum(int wurzel) {
  // Every page of a b-tree is of the kind its root is, a table's or an index's.
  const Seitenart wurzelArt = lies(wurzel).art;
  const bool tabelle = wurzelArt == Seitenart::tabelleInnen || wurzelArt == Seitenart::tabelleBlatt;
  QList<int> seiten;
  QList<int> offen{wurzel};
  QSet<int> gesehen;
  while (!offen.isEmpty()) {
    const int seite = offen.takeLast();
    if (gesehen.contains(seite) || frei(seite)) {
      continue;
    }
    gesehen.insert(seite);
    const Seiteninhalt inhalt = lies(seite);
    const bool tabellenSeite =
        inhalt.art == Seitenart::tabelleInnen || inhalt.art == Seitenart::tabelleBlatt;
    if (inhalt.art == Seitenart::keine || tabellenSeite != tabelle) {
      continue;
    }
    seiten.append(seite);
    offen.append(inhalt.kinder);
  }
  return seiten;
}

void Seitenleser::leseBaeume() {
  QHash<QString, int> wurzeln;
  const QList<int> schema = baum(1);
  for (const int seite : schema) {
    for (const Datensatz& satz : lies(seite).saetze) {
      // type, name, tbl_name, rootpage, sql
      if (satz.werte.size() == 5 && satz.werte[1].typeId() == QMetaType::QString &&
          satz.werte[3].typeId() == QMetaType::LongLong && istSeite(satz.werte[3].toLongLong())) {
        wurzeln.insert(satz.werte[1].toString(), satz.werte[3].toInt());
      }
    }
  }
  QSet<int> mehrfach;
  const auto trage = [&](const QList<int>& seiten, const QString& name) {
    for (const int seite : seiten) {
      if (const auto da = baeume_.constFind(seite); da != baeume_.cend() && *da != name) {
        mehrfach.insert(seite);
      }
      baeume_.insert(seite, name);
    }
  };
  trage(schema, QStringLiteral("sqlite_master"));
  for (auto wurzel = wurzeln.cbegin(); wurzel != wurzeln.cend(); ++wurzel) {
    trage(baum(wurzel.value()), wurzel.key());
  }
  // A page two trees claim is damaged in one of them: which, nobody can tell.
  for (const int seite : std::as_const(mehrfach)) {
    baeume_.remove(seite);
  }
}

}  // namespace speicherintern

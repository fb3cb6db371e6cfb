// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/walpruefung.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

namespace speicherintern {

namespace {

// The two magic numbers of a log; the lowest bit says in which byte order the checksums read
// the words they add up.
constexpr quint32 magieKlein = 0x377f0682;
constexpr quint32 magieGross = 0x377f0683;
constexpr quint32 walVersion = 3007000;
constexpr quint32 kleinsteSeite = 512;
constexpr quint32 groessteSeite = 65536;

// The header: magic, version, page size, checkpoint number, two salts, then the checksum of
// the 24 bytes before it.
constexpr qsizetype kopfLaenge = 32;
constexpr qsizetype kopfSummiert = 24;
constexpr qsizetype kopfSalz = 16;
constexpr qsizetype kopfSumme = 24;
// A frame's header: page number, the size of the file after a commit (0 within a transaction),
// the salts of its generation, then the checksum running over all frames before and over the
// first 8 bytes and the page of this one.
constexpr qsizetype rahmenKopf = 24;
constexpr qsizetype rahmenSummiert = 8;
constexpr qsizetype rahmenSalz = 8;
constexpr qsizetype rahmenSumme = 16;
constexpr qsizetype salzLaenge = 8;

quint32 zahl(QByteArrayView bytes, qsizetype stelle) {
  return qFromBigEndian<quint32>(bytes.data() + stelle);
}

void setzeZahl(QByteArray& bytes, qsizetype stelle, quint32 wert) {
  qToBigEndian(wert, bytes.data() + stelle);
}

struct Summe {
  quint32 a = 0;
  quint32 b = 0;
  friend bool operator==(const Summe&, const Summe&) = default;
};

// SQLite's checksum (walChecksumBytes): pairs of 32-bit words, each sum carried into the other.
Summe summiere(QByteArrayView bytes, bool grossEndian, Summe s) {
  for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
    const char* wort = bytes.data() + i;
    const quint32 x =
        grossEndian ? qFromBigEndian<quint32>(wort) : qFromLittleEndian<quint32>(wort);
    const quint32 y =
        grossEndian ? qFromBigEndian<quint32>(wort + 4) : qFromLittleEndian<quint32>(wort + 4);
    s.a += x + s.b;
    s.b += y + s.a;
  }
  return s;
}

Summe gespeichert(QByteArrayView bytes, qsizetype stelle) {
  return {zahl(bytes, stelle), zahl(bytes, stelle + 4)};
}

bool grossEndian(QByteArrayView kopf) {
  return (zahl(kopf, 0) & 1) != 0;
}

// A header SQLite would read, apart from its checksum.
bool kopfLesbar(QByteArrayView kopf) {
  const quint32 magie = zahl(kopf, 0);
  const quint32 seite = zahl(kopf, 8);
  return (magie == magieKlein || magie == magieGross) && zahl(kopf, 4) == walVersion &&
         seite >= kleinsteSeite && seite <= groessteSeite && (seite & (seite - 1)) == 0;
}

Summe kopfsumme(QByteArrayView kopf) {
  return summiere(kopf.first(kopfSummiert), grossEndian(kopf), {});
}

bool kopfStimmt(QByteArrayView kopf) {
  return kopfLesbar(kopf) && kopfsumme(kopf) == gespeichert(kopf, kopfSumme);
}

// One byte of `bytes` within `bereich` set back so that `passt` holds, if there is one: a
// changed byte is found by trying every value at every place, which the 64-bit checksum
// confirms beyond doubt.
template <typename Passt>
std::optional<QByteArray> einByteZurueck(QByteArrayView bytes, qsizetype bereich, Passt passt) {
  QByteArray versuch = bytes.toByteArray();
  for (qsizetype i = 0; i < bereich; ++i) {
    const char alt = versuch[i];
    for (int wert = 0; wert < 256; ++wert) {
      versuch[i] = static_cast<char>(wert);
      if (versuch[i] != alt && passt(QByteArrayView(versuch))) {
        return versuch;
      }
    }
    versuch[i] = alt;
  }
  return std::nullopt;
}

// The header as it was written: as it stands if it checks out or only its checksum was
// changed, with one changed byte set back, or nothing if it cannot be made out.
std::optional<QByteArray> kopfWieWirGeschrieben(QByteArrayView kopf) {
  if (kopfStimmt(kopf)) {
    return kopf.toByteArray();
  }
  if (auto zurueck = einByteZurueck(kopf, kopfSummiert, kopfStimmt)) {
    return zurueck;
  }
  return kopfLesbar(kopf) ? std::optional(kopf.toByteArray()) : std::nullopt;
}

struct Rahmen {
  QByteArray anfang;  // the first 8 bytes, page number and commit size, as written
  int index = 0;      // in the file, from 0
  bool mitnehmen = false;
  bool unsicher = false;
};

// What the checker and the repair both need to know of a log.
struct Analyse {
  QByteArray kopf;  // empty if it cannot be made out
  QList<Rahmen> rahmen;
  Walbefund befund;
};

class Leser {
 public:
  Leser(QByteArrayView wal, const QByteArray& kopf)
      : wal_(wal),
        salz_(QByteArrayView(kopf).sliced(kopfSalz, salzLaenge)),
        gross_(grossEndian(kopf)),
        seite_(zahl(kopf, 8)),
        schritt_(rahmenKopf + seite_),
        anfangsSumme_(kopfsumme(kopf)) {}

  int anzahl() const { return static_cast<int>((wal_.size() - kopfLaenge) / schritt_); }
  QByteArrayView rahmen(int k) const { return wal_.sliced(kopfLaenge + k * schritt_, schritt_); }
  QByteArrayView seite(int k) const { return rahmen(k).sliced(rahmenKopf); }
  quint32 seitenNummer(int k) const { return zahl(rahmen(k), 0); }
  bool salzGleich(int k) const { return rahmen(k).sliced(rahmenSalz, salzLaenge) == salz_; }
  Summe summe(int k) const { return gespeichert(rahmen(k), rahmenSumme); }
  // The checksum frame k gets when the frames before it end with `vorher`.
  Summe inhalt(int k, Summe vorher, QByteArrayView anfang = {}) const {
    return summiere(
        seite(k), gross_,
        summiere(anfang.isEmpty() ? rahmen(k).first(rahmenSummiert) : anfang, gross_, vorher));
  }
  // The checksum the writer began frame k with, as its predecessor records it.
  Summe vorgaenger(int k) const { return k == 0 ? anfangsSumme_ : summe(k - 1); }
  // Whether frame k follows from the one before: from its recorded checksum, or from its
  // content where only that record was changed.
  bool folgt(int k) const {
    if (inhalt(k, vorgaenger(k)) == summe(k)) {
      return true;
    }
    return k > 0 && inhalt(k, inhalt(k - 1, vorgaenger(k - 1))) == summe(k);
  }
  const Summe& anfangsSumme() const { return anfangsSumme_; }

 private:
  QByteArrayView wal_;
  QByteArrayView salz_;
  bool gross_;
  qsizetype seite_;
  qsizetype schritt_;
  Summe anfangsSumme_;
};

// The frame SQLite stops replaying at, from 1; 0 if it replays all.
int wieSqlite(const Leser& leser, bool kopfHeil) {
  if (!kopfHeil) {
    return leser.anzahl() > 0 ? 1 : 0;
  }
  Summe laufend = leser.anfangsSumme();
  for (int k = 0; k < leser.anzahl(); ++k) {
    if (!leser.salzGleich(k) || leser.seitenNummer(k) == 0 ||
        leser.inhalt(k, laufend) != leser.summe(k)) {
      return k + 1;
    }
    laufend = leser.summe(k);
  }
  return 0;
}

Analyse analysiere(QByteArrayView wal) {
  Analyse analyse;
  if (wal.size() < kopfLaenge) {
    return analyse;
  }
  const QByteArrayView original = wal.first(kopfLaenge);
  const std::optional<QByteArray> kopf = kopfWieWirGeschrieben(original);
  if (!kopf) {
    return analyse;
  }
  analyse.kopf = *kopf;
  const Leser leser(wal, *kopf);
  const int anzahl = leser.anzahl();
  Walbefund& befund = analyse.befund;
  befund.rahmen = anzahl;
  const int bruch = wieSqlite(leser, kopfStimmt(original));
  befund.bruch = bruch;

  // A frame belongs to the current generation by its salts, or, with its salts changed, by
  // following from a frame that does. Frames of an older generation follow from nothing here.
  QList<bool> aktuell(anzahl, false);
  int letzter = -1;  // the last frame of the current generation that checks out
  for (int k = 0; k < anzahl; ++k) {
    const bool folgt = leser.folgt(k);
    aktuell[k] = leser.salzGleich(k) || (folgt && (k == 0 || aktuell[k - 1]));
    if (aktuell[k] && folgt && leser.seitenNummer(k) != 0) {
      letzter = k;
    }
    if (bruch > 0 && k >= bruch && leser.salzGleich(k)) {
      ++befund.dahinter;
    }
  }

  // The checksum running as the writer computed it: each frame behind a damaged one was
  // computed from the damaged one's recorded checksum, not from its changed content.
  Summe laufend = leser.anfangsSumme();
  quint32 hoechsteSeite = 0;
  for (int k = 0; k <= letzter; ++k) {
    Rahmen rahmen{leser.rahmen(k).first(rahmenSummiert).toByteArray(), k};
    if (!aktuell[k]) {
      analyse.rahmen.append(rahmen);
      laufend = leser.summe(k);
      continue;
    }
    rahmen.mitnehmen = true;
    const Summe errechnet = leser.inhalt(k, laufend);
    if (errechnet == leser.summe(k)) {
      laufend = errechnet;
    } else if (k < letzter && leser.inhalt(k + 1, errechnet) == leser.summe(k + 1)) {
      laufend = errechnet;  // only the recorded checksum was changed
    } else if (auto anfang =
                   einByteZurueck(rahmen.anfang, rahmenSummiert, [&](QByteArrayView versuch) {
                     return leser.inhalt(k, laufend, versuch) == leser.summe(k);
                   })) {
      rahmen.anfang = *anfang;
      laufend = leser.summe(k);
    } else {
      rahmen.unsicher = true;
      laufend = leser.summe(k);
    }
    if (!rahmen.unsicher) {
      hoechsteSeite = std::max(hoechsteSeite, zahl(rahmen.anfang, 4));
    }
    analyse.rahmen.append(rahmen);
  }

  // The transaction the break falls in ends at the next commit; only a commit after that one
  // shows that it was on the disk whole, since with synchronous=FULL a transaction is written
  // once the one before it is. In the last transaction, a break may be what a power cut left of
  // a write the disk had not finished, which SQLite rightly drops: frames may reach the disk in
  // any order until the commit's sync.
  int ende = -1;
  for (Rahmen& rahmen : analyse.rahmen) {
    const quint32 seite = zahl(rahmen.anfang, 0);
    if (rahmen.unsicher) {
      befund.unsichereSeiten.append(seite);
      // A page number no commit of the log reaches would write where no page belongs.
      rahmen.mitnehmen = seite != 0 && seite <= hoechsteSeite;
    }
    if (bruch == 0 || !rahmen.mitnehmen || rahmen.index < bruch - 1 ||
        zahl(rahmen.anfang, 4) == 0) {
      continue;
    }
    befund.beschaedigt = ende >= 0;
    ende = rahmen.index;
  }
  return analyse;
}

}  // namespace

Walbefund pruefeWal(QByteArrayView wal) {
  return analysiere(wal).befund;
}

QByteArray repariereWal(QByteArrayView wal) {
  const Analyse analyse = analysiere(wal);
  if (analyse.kopf.isEmpty()) {
    return {};
  }
  const Leser leser(wal, analyse.kopf);
  const bool gross = grossEndian(analyse.kopf);
  QByteArray neu = analyse.kopf;
  const Summe anfang = kopfsumme(neu);
  setzeZahl(neu, kopfSumme, anfang.a);
  setzeZahl(neu, kopfSumme + 4, anfang.b);
  const QByteArrayView salz = QByteArrayView(analyse.kopf).sliced(kopfSalz, salzLaenge);
  Summe laufend = anfang;
  for (const Rahmen& rahmen : analyse.rahmen) {
    if (!rahmen.mitnehmen) {
      continue;
    }
    const int k = rahmen.index;
    laufend = summiere(leser.seite(k), gross, summiere(rahmen.anfang, gross, laufend));
    QByteArray kopf = rahmen.anfang;
    kopf.append(salz.data(), salz.size());
    kopf.append(QByteArray(rahmenKopf - rahmenSumme, '\0'));
    setzeZahl(kopf, rahmenSumme, laufend.a);
    setzeZahl(kopf, rahmenSumme + 4, laufend.b);
    neu.append(kopf);
    neu.append(leser.seite(k).data(), leser.seite(k).size());
  }
  return neu;
}

}  // namespace speicherintern

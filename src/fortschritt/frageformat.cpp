// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/frageformat.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Packs a question or its draws into a compact byte string and reads them back. The writing
// functions append to a byte array, while the reader walks a view with a single position that
// moves on with each successful piece. Fields carry no tags, so both directions must keep the same
// order, and a changed layout needs another format byte. Reading fails as a whole when a piece is
// cut short, out of range or followed by leftover bytes.
constexpr char formatEins = 1;

// Puts out seven bits at a time, lowest first. Numbers from -64 to 63 fit in one byte; 64 becomes
// 128 after zigzag and is written as 0x80 0x01.
void schreibe(QByteArray& bytes, qint64 zahl) {
  // Zigzag keeps a negative number short: 0, -1, 1, -2 ... become 0, 1, 2, 3 ...
  auto rest = (static_cast<std::uint64_t>(zahl) << 1) ^ static_cast<std::uint64_t>(zahl >> 63);
  while (rest >= 0x80) {
    bytes.append(static_cast<char>((rest & 0x7f) | 0x80));
    rest >>= 7;
  }
  bytes.append(static_cast<char>(rest));
}

// Reads the bytes from `stelle` on and moves past them.
class Leser {
 public:
  explicit Leser(QByteArrayView bytes) : bytes_(bytes) {}

  bool amEnde() const { return stelle_ == bytes_.size(); }

  std::optional<qint64> zahl() {
    if (stelle_ < bytes_.size() && static_cast<std::uint8_t>(bytes_[stelle_]) < 0x80) {
      const auto byte = static_cast<std::uint8_t>(bytes_[stelle_++]);  // the common case
      // The operands are promoted to int, so the mask is 0 or -1: byte 3 gives 1 ^ -1 = -2.
      return (byte >> 1) ^ -(byte & 1);
    }
    std::uint64_t rest = 0;
    // Ten bytes hold 70 bits, enough for 64.
    for (int verschiebung = 0; verschiebung <= 63 && stelle_ < bytes_.size(); verschiebung += 7) {
      const auto byte = static_cast<std::uint8_t>(bytes_[stelle_++]);
      rest |= static_cast<std::uint64_t>(byte & 0x7f) << verschiebung;
      if ((byte & 0x80) == 0) {
        // Adding one to the complement negates without a sign: an odd number gets a mask of all
        // ones, an even one zero.
        return static_cast<qint64>((rest >> 1) ^ (~(rest & 1) + 1));
      }
    }
    return std::nullopt;  // cut off, or longer than 64 bits can be
  }

  std::optional<int> ganzzahl() {
    const std::optional<qint64> wert = zahl();
    if (!wert || *wert < std::numeric_limits<int>::min() ||
        *wert > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(*wert);
  }

  // The next `anzahl` bytes, or nothing if fewer are left.
  std::optional<QByteArrayView> stueck(qint64 anzahl) {
    // Comparing with what is left, rather than adding to the position, keeps a huge length from
    // overflowing. On refusal the position stays put.
    if (anzahl < 0 || anzahl > bytes_.size() - stelle_) {
      return std::nullopt;
    }
    // The piece is a view into the caller's bytes, not a copy, and lives only as long as they do.
    const QByteArrayView teil = bytes_.sliced(stelle_, anzahl);
    stelle_ += anzahl;
    return teil;
  }

  // A length, then as many bytes.
  std::optional<QByteArrayView> mitLaenge() {
    const std::optional<qint64> laenge = zahl();
    return laenge ? stueck(*laenge) : std::nullopt;
  }

 private:
  QByteArrayView bytes_;
  qsizetype stelle_ = 0;
};

void schreibeMitLaenge(QByteArray& bytes, const QByteArray& teil) {
  schreibe(bytes, teil.size());
  bytes.append(teil);
}

}  // namespace

QByteArray packeZuege(const Zuege& zuege) {
  QByteArray bytes;
  bytes.reserve(zuege.size() * 2);
  for (const auto& [n, wert] : zuege) {
    schreibe(bytes, n);
    schreibe(bytes, wert);
  }
  return bytes;
}

std::optional<Zuege> entpackeZuege(QByteArrayView bytes) {
  Zuege zuege;
  zuege.reserve(bytes.size() / 2);  // one byte a number is the rule
  Leser leser(bytes);
  while (!leser.amEnde()) {
    const std::optional<int> n = leser.ganzzahl();
    if (!n) {
      return std::nullopt;
    }
    // A lone number at the end fails here, so half a pair never yields a shortened list.
    const std::optional<int> wert = leser.ganzzahl();
    if (!wert) {
      return std::nullopt;
    }
    zuege.append({*n, *wert});
  }
  return zuege;
}

QByteArray packeFrage(const Eintrag& eintrag, const QDateTime& zeitpunkt) {
  const QByteArray text = eintrag.frage.toUtf8();
  const QByteArray antwort = eintrag.antwort.toUtf8();
  QByteArray bytes;
  bytes.reserve(40 + text.size() + antwort.size() + eintrag.zuege.size() * 2);
  bytes.append(formatEins);
  schreibe(bytes, eintrag.typ);
  schreibe(bytes, eintrag.millisekunden);
  schreibe(bytes, zeitpunkt.toMSecsSinceEpoch());
  schreibe(bytes, zeitpunkt.offsetFromUtc());
  // A fixed byte order makes the record read the same on machines of either endianness.
  const auto wert = qToLittleEndian(
      std::bit_cast<quint64>(static_cast<double>(static_cast<long double>(eintrag.sollWert))));
  bytes.append(reinterpret_cast<const char*>(&wert), sizeof wert);
  schreibeMitLaenge(bytes, packeZuege(eintrag.zuege));
  schreibeMitLaenge(bytes, text);
  schreibeMitLaenge(bytes, antwort);
  return bytes;
}

bool entpackeFrage(QByteArrayView bytes, Antwort& antwort, Lesart lesart) {
  if (bytes.isEmpty() || bytes.front() != formatEins) {
    return false;
  }
  // The reads below follow the order in packeFrage. They go on after a failed one, but no value is
  // used until all have been checked.
  Leser leser(bytes.sliced(1));
  const std::optional<int> typ = leser.ganzzahl();
  const std::optional<qint64> millisekunden = leser.zahl();
  const std::optional<qint64> zeit = leser.zahl();
  const std::optional<int> versatz = leser.ganzzahl();
  const std::optional<QByteArrayView> wert = leser.stueck(sizeof(quint64));
  if (!typ || !millisekunden || !zeit || !versatz || !wert) {
    return false;
  }
  const std::optional<QByteArrayView> zuege = leser.mitLaenge();
  const std::optional<QByteArrayView> text = leser.mitLaenge();
  const std::optional<QByteArrayView> getippt = leser.mitLaenge();
  if (!zuege || !text || !getippt || !leser.amEnde()) {
    return false;
  }
  std::optional<Zuege> gezogen = entpackeZuege(*zuege);
  quint64 bits = 0;
  // The eight bytes follow varints of varying length and may be unaligned, so they are copied
  // instead of read through a cast pointer.
  std::memcpy(&bits, wert->data(), sizeof bits);
  const double soll = std::bit_cast<double>(qFromLittleEndian(bits));
  // A value beyond a Real6 was not written by the store; it must not throw here.
  if (!gezogen ||
      !(std::abs(soll) <= static_cast<double>(static_cast<long double>(Real6::groesster())))) {
    // The negated comparison also brings NaN here, since NaN is never less than or equal to
    // anything.
    return false;
  }
  antwort.typ = *typ;
  antwort.millisekunden = *millisekunden;
  antwort.zeitpunkt = QDateTime::fromMSecsSinceEpoch(*zeit, Qt::OffsetFromUTC, *versatz);
  antwort.zuege = std::move(*gezogen);
  // Otherwise these three fields keep what `antwort` held before, and the UTF-8 decoding is saved.
  if (lesart == Lesart::ganz) {
    antwort.sollWert = soll;
    antwort.frage = QString::fromUtf8(*text);
    antwort.antwort = QString::fromUtf8(*getippt);
  }
  return true;
}

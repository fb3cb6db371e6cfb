// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/zuegeformat.h"

#include <cstdint>
#include <limits>

namespace {

// Writes the zigzagged value in groups of seven bits, lowest group first, which is the order
// lies() puts them back in. 100 becomes 200, stored as the bytes 0xC8 0x01.
void schreibe(QByteArray& bytes, int zahl) {
  // Zigzag keeps a negative number short: 0, -1, 1, -2 ... become 0, 1, 2, 3 ...
  auto rest = (static_cast<std::uint32_t>(zahl) << 1) ^ static_cast<std::uint32_t>(zahl >> 31);
  while (rest >= 0x80) {
    bytes.append(static_cast<char>((rest & 0x7f) | 0x80));
    rest >>= 7;
  }
  bytes.append(static_cast<char>(rest));
}

// Reads one number from `stelle` on and leaves `stelle` behind the last byte used, so that calls
// in a row walk through the bytes.
std::optional<int> lies(const QByteArray& bytes, qsizetype& stelle) {
  std::uint64_t rest = 0;
  // Five bytes hold 35 bits, enough for 32.
  for (int verschiebung = 0; verschiebung <= 28 && stelle < bytes.size(); verschiebung += 7) {
    const auto byte = static_cast<std::uint8_t>(bytes[stelle++]);
    rest |= static_cast<std::uint64_t>(byte & 0x7f) << verschiebung;
    if ((byte & 0x80) == 0) {
      // The fifth byte brings bits 28 to 34. The 64-bit `rest` keeps those above 32 bits, so that
      // too large a number is refused here and not cut short.
      if (rest > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
      }
      const auto wert = static_cast<std::uint32_t>(rest);
      // Undoes the zigzag: the lowest bit becomes a mask of all zeros or all ones. 3 gives 1 ^
      // 0xFFFFFFFF, which is -2.
      return static_cast<int>((wert >> 1) ^ (~(wert & 1) + 1));
    }
  }
  return std::nullopt;  // cut off, or longer than an int can be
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

std::optional<Zuege> entpackeZuege(const QByteArray& bytes) {
  Zuege zuege;
  qsizetype stelle = 0;
  while (stelle < bytes.size()) {
    const std::optional<int> n = lies(bytes, stelle);
    if (!n) {
      return std::nullopt;
    }
    // Bytes that end after an n fail here, so a half pair is never dropped silently.
    const std::optional<int> wert = lies(bytes, stelle);
    if (!wert) {
      return std::nullopt;
    }
    zuege.append({*n, *wert});
  }
  return zuege;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/dezimalwert.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The x87 extended format both systems' long double has: 64 significand bits with the leading
// one written out, 15 exponent bits with bias 16383, subnormals down to 2^-16445.
static_assert(std::numeric_limits<long double>::digits == 64);
static_assert(std::numeric_limits<long double>::max_exponent == 16384);
static_assert(sizeof(long double) == 16);
constexpr int exponentBias = 16383;
constexpr int kleinsterExponent = -16382;   // of the smallest normal value
constexpr int kleinsteStelle = -16445;      // the last bit of a subnormal
constexpr int groessteStelle = 16383 - 63;  // the last bit of the largest value

// A whole number of any size, 32 bits a limb, the lowest first, without leading zero limbs.
class Ganzzahl {
 public:
  explicit Ganzzahl(std::uint32_t wert) {
    if (wert != 0) {
      limbs_.push_back(wert);
    }
  }

  bool istNull() const { return limbs_.empty(); }

  long long bits() const {
    if (limbs_.empty()) {
      return 0;
    }
    std::uint32_t oben = limbs_.back();
    long long n = static_cast<long long>(limbs_.size() - 1) * 32;
    while (oben != 0) {
      ++n;
      oben >>= 1;
    }
    return n;
  }

  // *this := *this · faktor + dazu
  void malPlus(std::uint32_t faktor, std::uint32_t dazu) {
    std::uint64_t uebertrag = dazu;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t produkt = static_cast<std::uint64_t>(limb) * faktor + uebertrag;
      limb = static_cast<std::uint32_t>(produkt);
      uebertrag = produkt >> 32;
    }
    if (uebertrag != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(uebertrag));
    }
    normiere();
  }

  void malZehnHoch(long long n) {
    constexpr std::uint32_t milliarde = 1'000'000'000;
    for (; n >= 9; n -= 9) {
      malPlus(milliarde, 0);
    }
    std::uint32_t rest = 1;
    for (; n > 0; --n) {
      rest *= 10;
    }
    malPlus(rest, 0);
  }

  void schiebeLinks(long long anzahl) {
    if (limbs_.empty() || anzahl <= 0) {
      return;
    }
    const auto ganze = static_cast<std::size_t>(anzahl / 32);
    const int teil = static_cast<int>(anzahl % 32);
    if (teil != 0) {
      std::uint32_t uebertrag = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t neu = (limb << teil) | uebertrag;
        uebertrag = limb >> (32 - teil);
        limb = neu;
      }
      if (uebertrag != 0) {
        limbs_.push_back(uebertrag);
      }
    }
    limbs_.insert(limbs_.begin(), ganze, 0);
  }

  void halbiere() {
    std::uint32_t uebertrag = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      const std::uint32_t neu = (*limb >> 1) | uebertrag;
      uebertrag = *limb << 31;
      *limb = neu;
    }
    normiere();
  }

  // *this := *this - andere, where andere is not larger
  void minus(const Ganzzahl& andere) {
    std::int64_t borgen = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t differenz = static_cast<std::int64_t>(limbs_[i]) - borgen -
                               (i < andere.limbs_.size() ? andere.limbs_[i] : 0);
      borgen = differenz < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(differenz + (borgen << 32));
    }
    normiere();
  }

  friend int vergleiche(const Ganzzahl& a, const Ganzzahl& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

 private:
  void normiere() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// The quotient zaehler/nenner as a fraction of two whole numbers.
struct Bruch {
  Ganzzahl zaehler;
  Ganzzahl nenner;
};

// zahl · 2^n for n > 0; a smaller n leaves the number as it is, so that scaling a fraction's
// two sides by 2^n and 2^-n multiplies only the side that needs it.
Ganzzahl malZweiHoch(Ganzzahl zahl, long long n) {
  zahl.schiebeLinks(n);
  return zahl;
}

// The exponent e with 2^e <= wert < 2^(e+1), for a value above 0.
long long zweierExponent(const Bruch& wert) {
  const long long e = wert.zaehler.bits() - wert.nenner.bits();  // e or e + 1
  const bool mindestens =
      vergleiche(malZweiHoch(wert.zaehler, -e), malZweiHoch(wert.nenner, e)) >= 0;
  return mindestens ? e : e - 1;
}

struct Gerundet {
  std::uint64_t vielfaches = 0;  // of 2^stelle
  bool uebergelaufen = false;    // the rounding reached 2^64 · 2^stelle
  bool ungenau = false;
};

// wert / 2^stelle rounded to the nearest whole number, a tie to the even one, for a quotient
// below 2^64: long division bit by bit, then the remainder against half the divisor.
Gerundet runde(const Bruch& wert, long long stelle) {
  Ganzzahl rest = malZweiHoch(wert.zaehler, -stelle);
  const Ganzzahl teiler = malZweiHoch(wert.nenner, stelle);
  Ganzzahl stufe = malZweiHoch(teiler, 63);
  Gerundet ergebnis;
  for (int bit = 63; bit >= 0; --bit) {
    if (vergleiche(rest, stufe) >= 0) {
      rest.minus(stufe);
      ergebnis.vielfaches |= std::uint64_t{1} << bit;
    }
    stufe.halbiere();
  }
  ergebnis.ungenau = !rest.istNull();
  const int gegenHaelfte = vergleiche(malZweiHoch(rest, 1), teiler);
  if (gegenHaelfte > 0 || (gegenHaelfte == 0 && (ergebnis.vielfaches & 1) != 0)) {
    ++ergebnis.vielfaches;
    ergebnis.uebergelaufen = ergebnis.vielfaches == 0;
  }
  return ergebnis;
}

// vielfaches · 2^stelle, exact in the format, put together from its bits.
long double baue(std::uint64_t vielfaches, long long stelle) {
  constexpr std::uint64_t fuehrendesBit = std::uint64_t{1} << 63;
  const auto exponentFeld = (vielfaches & fuehrendesBit) != 0
                                ? static_cast<std::uint16_t>(stelle + 63 + exponentBias)
                                : std::uint16_t{0};
  std::array<unsigned char, sizeof(long double)> bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(vielfaches >> (8 * i));
  }
  bytes[8] = static_cast<unsigned char>(exponentFeld);
  bytes[9] = static_cast<unsigned char>(exponentFeld >> 8);
  long double wert = 0;
  std::memcpy(&wert, bytes.data(), sizeof wert);
  return wert;
}

}  // namespace

std::optional<long double> dezimalwert(std::string_view ziffern, long long exponent) {
  constexpr std::size_t stellenJeLimb = 9;
  Bruch wert{Ganzzahl(0), Ganzzahl(1)};
  for (std::size_t i = 0; i < ziffern.size(); i += stellenJeLimb) {
    const std::string_view stueck = ziffern.substr(i, stellenJeLimb);
    std::uint32_t zahl = 0;
    std::uint32_t faktor = 1;
    for (const char ziffer : stueck) {
      zahl = zahl * 10 + static_cast<std::uint32_t>(ziffer - '0');
      faktor *= 10;
    }
    wert.zaehler.malPlus(faktor, zahl);
  }
  const long long zehnerExponent = exponent - static_cast<long long>(ziffern.size());
  if (zehnerExponent >= 0) {
    wert.zaehler.malZehnHoch(zehnerExponent);
  } else {
    wert.nenner.malZehnHoch(-zehnerExponent);
  }

  const long long e = zweierExponent(wert);
  long long stelle = std::max(e - 63, static_cast<long long>(kleinsteStelle));
  Gerundet gerundet = runde(wert, stelle);
  if (gerundet.uebergelaufen) {
    gerundet.vielfaches = std::uint64_t{1} << 63;
    ++stelle;
  }
  if (stelle > groessteStelle) {
    return std::nullopt;
  }
  if (e < kleinsterExponent && gerundet.ungenau) {
    // Tiny as x87 judges it, after rounding to the full 64 bits: only a value that then reaches
    // the smallest normal one is not.
    const bool erreichtNormale = e == kleinsterExponent - 1 && runde(wert, e - 63).uebergelaufen;
    if (!erreichtNormale) {
      return 0.0L;
    }
  }
  return baue(gerundet.vielfaches, stelle);
}

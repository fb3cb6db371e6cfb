#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Installs what is missing, builds, and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh cmake ninja-build g++ qt6-base-dev qt6-base-private-dev fonts-liberation \
  qt6-translations-l10n xvfb xdotool imagemagick x11-utils x11-xserver-utils libxcb1-dev \
  desktop-file-utils appstream dpkg-dev file clang-14 libclang-rt-14-dev libbenchmark-dev \
  poppler-utils lintian openbox libqt6sql6-sqlite libxml2-utils orca speech-dispatcher \
  speech-dispatcher-espeak-ng at-spi2-core dbus-x11 libsqlite3-dev
cmake --preset dev >/dev/null
cmake --build --preset dev
(cd build/dev && cpack -G DEB)
ctest --preset dev

# The whole suite again under the address and undefined-behaviour sanitizers.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# Reading answers under libFuzzer for a bounded time, on a copy of the seed corpus so that the
# repository stays as it is.
if command -v clang++-14 >/dev/null; then
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build/fuzz
  arbeit=$(mktemp -d)
  trap 'rm -rf "$arbeit"' EXIT
  cp -r fuzz/korpus "$arbeit/korpus"
  if ! build/fuzz/lese-antwort-fuzz -max_total_time=20 -timeout=5 "$arbeit/korpus" \
      >"$arbeit/protokoll" 2>&1; then
    cat "$arbeit/protokoll"
    exit 1
  fi
  grep -E '^Done ' "$arbeit/protokoll"
else
  echo "clang++-14 fehlt: Fuzzing übersprungen"
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Builds the program and every test for Windows x86_64 on this Debian machine and runs the tests
# under Wine, headless, then packs it as an installer and a portable zip and tries both under
# Wine. Installs what is missing; builds Qt for Windows from Debian's own source
# packages once, into a cache folder that later runs reuse. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
beginn=$SECONDS

# tcl and make generate SQLite's single source file, dpkg-dev unpacks the source packages;
# the host's Qt gives moc, rcc and lrelease of the same version; poppler-utils reads the PDFs
# of both systems to compare them.
scripts/pakete.sh cmake ninja-build g++ make tcl dpkg-dev xz-utils qt6-base-dev \
  qt6-base-private-dev qt6-translations-l10n qt6-l10n-tools libsqlite3-dev \
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis zip poppler-utils

ablage=${XDG_CACHE_HOME:-$HOME/.cache}/prozenttrainer
declare -A dsc version
while read -r quelle fassung datei; do
  dsc[$quelle]=$datei
  version[$quelle]=$fassung
done < <(scripts/windows/quellen.sh "$ablage/quellen")

# Raised whenever the way Qt or SQLite is built changes, so that the cache is built anew.
rezept=1
mingw=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
schluessel="qt-${version[qt6-base]}_uebersetzungen-${version[qt6-translations]}"
schluessel+="_sqlite-${version[sqlite3]}_mingw-${mingw}_r${rezept}"
qt=$ablage/$schluessel
if [ ! -f "$qt/fertig" ]; then
  echo "Baue Qt ${version[qt6-base]} und SQLite ${version[sqlite3]} für Windows nach $qt"
  vorher=$SECONDS
  rm -rf "$qt"
  scripts/windows/sqlite.sh "${dsc[sqlite3]}" "$ablage/arbeit/sqlite" "$qt"
  scripts/windows/qt.sh "${dsc[qt6-base]}" "$ablage/arbeit/qt" "$qt"
  touch "$qt/fertig"
  # Builds for other versions are of no further use.
  find "$ablage" -mindepth 1 -maxdepth 1 -name 'qt-*' ! -name "$schluessel" -exec rm -rf {} +
  rm -rf "$ablage/arbeit"
  echo "Qt für Windows gebaut in $((SECONDS - vorher)) s"
fi
# Where Qt looks for its translations, beside its plugins.
if [ ! -f "$qt/translations/fertig" ]; then
  scripts/windows/uebersetzungen.sh "${dsc[qt6-translations]}" "$ablage/arbeit/uebersetzungen" \
    "$qt/translations"
  touch "$qt/translations/fertig"
fi
export PT_QT_WINDOWS=$qt

cmake --preset windows >/dev/null
cmake --build --preset windows

# A fresh Wine prefix of the build's own, made once; the tests then start in it without delay.
export PT_WINEPREFIX=$PWD/build/windows/wine
if [ ! -f "$PT_WINEPREFIX/system.reg" ]; then
  WINEPREFIX=$PT_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init
fi
WINEPREFIX=$PT_WINEPREFIX wineserver --wait
# What runs that CTest had to kill left behind; no test runs now.
rm -rf "$PT_WINEPREFIX"-lauf.*
bericht=build/windows/wine-tests.txt
ctest --preset windows --parallel "$(nproc)" | tee "$bericht"
# "100% tests passed, 0 tests failed out of 84": the last figure is the number run.
bestanden=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$bericht")
echo "Unter Wine bestanden: ${bestanden:?} Tests."

# The same worksheets and Moodle questions as the Linux program writes.
scripts/windows/vergleich.sh build/windows

# The installer and the portable zip, then both used as a pupil would in a fresh Wine on a
# virtual screen: groff writes the manual as text, the rest drives and checks the window.
scripts/pakete.sh binutils-mingw-w64-x86-64 groff-base unzip xvfb xdotool imagemagick sqlite3
scripts/windows/paket.sh build/windows
scripts/windows/installtest.sh build/windows
echo "windows.sh fertig nach $((SECONDS - beginn)) s"

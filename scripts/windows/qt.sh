#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Builds Qt for Windows x86_64 from Debian's qtbase source package into a prefix, against the
# SQLite already in that prefix. The host tools (moc, rcc, uic) are those of Debian's Qt of the
# same version.
# Usage: scripts/windows/qt.sh <qt6-base .dsc> <work folder> <prefix>
set -euo pipefail
qtdsc=$1 arbeit=$2 prefix=$3
wurzel=$(cd "$(dirname "$0")/../.." && pwd)

rm -rf "$arbeit"
mkdir -p "$arbeit"
# Debian's patches are for Linux; the Windows build takes the upstream source as the tarball has it.
dpkg-source -q -x --skip-patches "$qtdsc" "$arbeit/qtbase" >/dev/null 2>&1

# The dfsg tarball lacks the bundled SQLite (the system one is used) and the Wacom tablet header
# the windows platform plugin needs for tablet events, which a drill program does without.
mkdir -p "$arbeit/bau"
(cd "$arbeit/bau" && "$arbeit/qtbase/configure" -prefix "$prefix" -release -opensource \
  -confirm-license -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
  -no-dbus -no-feature-network -no-feature-tabletevent \
  -sql-sqlite -system-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-ibase \
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz \
  -- -DCMAKE_TOOLCHAIN_FILE="$wurzel/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.dll.a" \
  >"$arbeit/configure.log" 2>&1) || {
  tail -n 40 "$arbeit/configure.log" >&2
  exit 1
}
cmake --build "$arbeit/bau" --parallel "$(nproc)" >"$arbeit/bau.log" 2>&1 || {
  grep -m 20 -B 2 -A 10 'error' "$arbeit/bau.log" >&2 || tail -n 40 "$arbeit/bau.log" >&2
  exit 1
}
cmake --install "$arbeit/bau" >/dev/null
rm -rf "$arbeit"

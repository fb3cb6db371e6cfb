#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Builds SQLite for Windows as sqlite3.dll from Debian's source package, with Debian's patches and
# compile options, and installs it into a prefix where Qt's SQLite driver and the program both
# find it: both must use one SQLite, or two copies would keep two sets of locks on one file.
# Usage: scripts/windows/sqlite.sh <sqlite3 .dsc> <work folder> <prefix>
set -euo pipefail
dsc=$1 arbeit=$2 prefix=$3
ziel=x86_64-w64-mingw32

rm -rf "$arbeit"
mkdir -p "$arbeit" "$prefix/bin" "$prefix/include" "$prefix/lib"
# Debian's signing keys are not needed: apt checked the files it fetched against the archive.
dpkg-source -q -x "$dsc" "$arbeit/quelle" >/dev/null 2>&1

# The amalgamation sqlite3.c is generated on this machine (its generators are host programs),
# then compiled for Windows.
mkdir -p "$arbeit/host"
(cd "$arbeit/host" && ../quelle/configure -q --enable-fts5 --disable-tcl >/dev/null &&
  make -s -j"$(nproc)" sqlite3.c sqlite3.h >/dev/null)

# Debian's options (debian/rules), without those that need a Unix system.
optionen=(-O2 -fno-strict-aliasing
  -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_FTS4 -DSQLITE_ENABLE_FTS5
  -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1 -DSQLITE_ENABLE_UNLOCK_NOTIFY
  -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ALLOW_ROWID_IN_VIEW
  -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_LOAD_EXTENSION -DSQLITE_ENABLE_JSON1
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS3_TOKENIZER=1
  -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_PREUPDATE_HOOK
  -DSQLITE_ENABLE_SESSION -DSQLITE_ENABLE_STMTVTAB -DSQLITE_MAX_VARIABLE_NUMBER=250000
  -DSQLITE_MAX_DEFAULT_PAGE_SIZE=32768)
"$ziel-gcc-posix" "${optionen[@]}" -shared -static-libgcc -o "$prefix/bin/sqlite3.dll" \
  "$arbeit/host/sqlite3.c" -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a"
cp "$arbeit/host/sqlite3.h" "$arbeit/quelle/src/sqlite3ext.h" "$prefix/include/"
rm -rf "$arbeit"

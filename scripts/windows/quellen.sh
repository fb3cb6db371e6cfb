#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Fetches Debian's source packages of qtbase, Qt's translations and SQLite into a folder, each in
# the version of the installed Linux package, so that the Windows program is built from the same
# sources as the Linux one. Adds a deb-src line for the suite the machine uses if there is none.
# Usage: scripts/windows/quellen.sh <folder>
# Prints one line per package: <source package> <version> <.dsc file>.
set -euo pipefail
ziel=$1
mkdir -p "$ziel"

# The suite and address of the machine's own main archive, so that the sources match its
# packages; the normal lines stay, or apt-get update would drop their package lists.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ -z "$(apt-get indextargets 'Created-By: Sources' "Codename: $suite" 'Component: main' \
    --format '$(URI)')" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Es fehlt eine deb-src-Zeile für $suite main. Bitte als root ausführen." >&2
    exit 1
  fi
  archiv=$(apt-get indextargets 'Created-By: Packages' "Codename: $suite" 'Component: main' \
    --format '$(REPO_URI)' | head -n 1)
  archiv=${archiv:-http://deb.debian.org/debian/}
  echo "Trage Debians Quellpakete ein: $archiv $suite main"
  cat >/etc/apt/sources.list.d/prozenttrainer-quellen.sources <<ENDE
Types: deb-src
URIs: $archiv
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
ENDE
  apt-get update -q >/dev/null
fi

# Source version of the installed binary package, e.g. 6.4.2+dfsg-10 for qt6-base-dev.
quellversion() {
  dpkg-query -W -f='${source:Version}' "$1"
}

holen() {
  local quelle=$1 version=$2 dsc
  dsc="$ziel/${quelle}_${version#*:}.dsc"
  if [ ! -f "$dsc" ]; then
    (cd "$ziel" && apt-get source -qq --download-only "$quelle=$version" >/dev/null 2>&1) || {
      echo "Das Quellpaket $quelle $version ist in Debians Archiv nicht zu haben." >&2
      exit 1
    }
  fi
  echo "$quelle $version $dsc"
}

holen qt6-base "$(quellversion qt6-base-dev)"
holen qt6-translations "$(quellversion qt6-translations-l10n)"
holen sqlite3 "$(quellversion libsqlite3-dev)"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# The Windows program writes the same worksheets and Moodle banks as the Linux one for the same
# test numbers. A Moodle bank is the same byte for byte. A PDF is the same text on every page
# and the same picture of every page, drawn by poppler; its bytes differ in the time of
# creation, and in the order of the fonts, which Qt's writer takes from a hash table whose keys
# hold the font file's path. Builds the Linux program (preset release) if needed, runs both on
# the same command lines and compares.
# Usage: scripts/windows/vergleich.sh <Windows build folder>
set -euo pipefail
cd "$(dirname "$0")/../.."
windows=$(realpath "$1")

cmake --preset release >/dev/null
cmake --build --preset release --target prozenttrainer >/dev/null
linux=$PWD/build/release/src/prozenttrainer

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/linux" "$arbeit/windows"

aufrufe=(
  "--arbeitsblatt blatt.pdf --nummer 4711 --klasse 3"
  "--arbeitsblatt kompakt.pdf --nummer 1 --kompakt --beidseitig --typen pw,gw,ps,ht,schwer"
  "--arbeitsblatt ergebnisse.pdf --nummer 999999 --aufgaben 40 --nur-ergebnisse --typen gw,ht"
  "--moodle bank.xml --nummer 4711 --typen pw,gw,ps,ht,schwer --varianten 20"
)
for aufruf in "${aufrufe[@]}"; do
  # shellcheck disable=SC2086 # the options are words
  (cd "$arbeit/linux" && QT_QPA_PLATFORM=offscreen "$linux" $aufruf >/dev/null)
  # shellcheck disable=SC2086
  (cd "$arbeit/windows" && QT_QPA_PLATFORM=offscreen \
    "$OLDPWD/scripts/windows/wine.sh" "$windows/src/prozenttrainer.exe" \
    $aufruf >/dev/null)
done

# What a reader of the PDF gets: its text as laid out, and a checksum of each page's picture.
gesehen() {
  pdftotext -layout "$1" -
  local seiten
  seiten=$(mktemp -d)
  pdftoppm -r 100 -png "$1" "$seiten/seite"
  md5sum "$seiten"/seite*.png | cut -d' ' -f1
  rm -rf "$seiten"
}
verschieden=0
anzahl=0
for datei in "$arbeit/linux"/*; do
  name=$(basename "$datei")
  anzahl=$((anzahl + 1))
  if [ ! -f "$arbeit/windows/$name" ]; then
    echo "Unter Windows fehlt $name." >&2
    verschieden=1
  elif [[ $name == *.pdf ]]; then
    if ! cmp -s <(gesehen "$datei") <(gesehen "$arbeit/windows/$name"); then
      echo "$name sieht unter Windows anders aus als unter Linux." >&2
      verschieden=1
    fi
  elif ! cmp -s "$datei" "$arbeit/windows/$name"; then
    echo "$name ist unter Windows anders als unter Linux." >&2
    verschieden=1
  fi
done
if [ "$verschieden" != 0 ]; then
  exit 1
fi
echo "Arbeitsblätter und Moodle-Fragen unter Windows gleich denen unter Linux ($anzahl Dateien)."

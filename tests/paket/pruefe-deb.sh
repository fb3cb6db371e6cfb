#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Builds the Debian package from the build tree and checks what a classroom machine gets from
# it: the program, a menu entry that starts it with our icon, AppStream data that finds that
# entry, and the dependencies that dpkg-shlibdeps cannot see (fonts, Qt's translations).
# Usage: pruefe-deb.sh <cpack> <build dir> <output dir> <project version> <app id>
set -euo pipefail

cpack=$1 baum=$2 ziel=$3 version=$4 appId=$5
fehler=0
melde() {
  echo "FEHLER: $*" >&2
  fehler=1
}

rm -rf "$ziel"
mkdir -p "$ziel"
"$cpack" --config "$baum/CPackConfig.cmake" -G DEB -B "$ziel" >"$ziel/cpack.log" 2>&1 || {
  cat "$ziel/cpack.log" >&2
  echo "FEHLER: cpack -G DEB ist gescheitert" >&2
  exit 1
}
pakete=("$ziel"/prozenttrainer_*.deb)
[ -f "${pakete[0]}" ] || { echo "FEHLER: kein prozenttrainer_*.deb in $ziel" >&2; exit 1; }
deb=${pakete[0]}
echo "Paket: $deb"

[ "$(dpkg-deb -f "$deb" Package)" = prozenttrainer ] || melde "Paketname ist nicht prozenttrainer"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || melde "Paketversion ist nicht $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  melde "Architektur passt nicht zu dpkg --print-architecture"

abhaengig=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $abhaengig"
for paket in fonts-liberation libqt6widgets6 qt6-translations-l10n libqt6sql6-sqlite; do
  grep -Eq "(^|, )$paket( |,|$)" <<<"$abhaengig" || melde "Depends nennt $paket nicht"
done

inhalt=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for datei in usr/bin/prozenttrainer \
  "usr/share/applications/$appId.desktop" \
  "usr/share/metainfo/$appId.metainfo.xml" \
  usr/share/icons/hicolor/scalable/apps/prozenttrainer.svg; do
  grep -qx "\./$datei" <<<"$inhalt" || melde "$datei fehlt im Paket"
done

# The entry and the AppStream data are checked as they land on disk, so a renamed file or a
# stale reference between them shows up here and not only in a software centre.
baumAusPaket="$ziel/inhalt"
dpkg-deb -x "$deb" "$baumAusPaket"
eintrag="$baumAusPaket/usr/share/applications/$appId.desktop"
if [ -f "$eintrag" ]; then
  programm=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$eintrag")
  [ -x "$baumAusPaket/usr/bin/$programm" ] || melde "Exec=$programm ist nicht im Paket"
  symbol=$(sed -n 's/^Icon=//p' "$eintrag")
  [ -f "$baumAusPaket/usr/share/icons/hicolor/scalable/apps/$symbol.svg" ] ||
    melde "Icon=$symbol ist nicht im Paket"
fi
appstreamcli validate-tree --no-net "$baumAusPaket" || melde "appstreamcli validate-tree lehnt das Paket ab"

metainfo="$baumAusPaket/usr/share/metainfo/$appId.metainfo.xml"
if [ -f "$metainfo" ]; then
  neueste=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -1 | sed 's/.*version="//; s/"$//')
  [ "$neueste" = "$version" ] ||
    melde "neueste Release in der Metainfo ist $neueste, das Projekt hat $version"
fi

exit $fehler

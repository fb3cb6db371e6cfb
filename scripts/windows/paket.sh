#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Gathers the Windows programs of a build with everything they load into one folder, and packs
# that folder as the portable zip and, through NSIS, as the installer:
#   <build>/Prozenttrainer-<version>-portable.zip and <build>/Prozenttrainer-<version>-Setup.exe.
# The DLLs are those the programs and plugins import, followed from file to file, taken from
# the Windows Qt and mingw-w64 alone; a DLL found in neither must be one Windows itself has
# (Wine's copy of it stands for that), else the script fails. A file is copied into the folder
# only when it differs, and zip and installer are made anew only when the folder or the
# installer's script changed.
# Usage: scripts/windows/paket.sh <Windows build folder>
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
bau=$(realpath "$1")
ziel=x86_64-w64-mingw32

cache() {
  sed -n "s/^$1:[A-Z]*=//p" "$bau/CMakeCache.txt"
}
version=$(cache CMAKE_PROJECT_VERSION)
qt=$(cache PT_QT_WINDOWS)
if [ -z "$version" ] || [ ! -d "$qt/bin" ]; then
  echo "$bau ist kein Windows-Build mit Qt für Windows (PT_QT_WINDOWS)." >&2
  exit 1
fi
name=Prozenttrainer-$version
arbeit=$bau/paket
ordner=$arbeit/Prozenttrainer
mkdir -p "$ordner"

# What the install rules name as programs: the window program and whatever else the build
# installs beside it (the console program); documentation installed for Linux is not taken.
cmake --install "$bau" --prefix "$arbeit/installiert" >/dev/null
mapfile -t programme < <(find "$arbeit/installiert/bin" -maxdepth 1 -type f \
  \( -iname '*.exe' -o -iname '*.com' \) | sort)
if [ "${#programme[@]}" = 0 ]; then
  echo "Der Build installiert kein Windows-Programm." >&2
  exit 1
fi

# Every file of the folder as it should be: "<relative name> <source>".
declare -A soll
aufnehmen() {
  soll[$1]=$2
}
for programm in "${programme[@]}"; do
  aufnehmen "$(basename "$programm")" "$programm"
done
# The platform, the style that looks like Windows and the store's SQL driver; no image
# formats: the program reads no pictures, and PNG, which it writes, is built into Qt Gui.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll; do
  aufnehmen "plugins/$plugin" "$qt/plugins/$plugin"
done
# Qt's texts in every language it has, as on Linux: the user's language where there is one,
# German otherwise.
for qm in "$qt"/translations/qtbase_*.qm; do
  aufnehmen "translations/$(basename "$qm")" "$qm"
done

# The DLLs, found by reading the imports.
gcclib=$(dirname "$("$ziel-g++-posix" -print-file-name=libstdc++-6.dll)")
pthreadlib=$(dirname "$("$ziel-g++-posix" -print-file-name=libwinpthread-1.dll)")
suchorte=("$qt/bin" "$gcclib" "$pthreadlib")
windowseigene=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
[ -d "$windowseigene" ] || windowseigene=/usr/lib/wine/x86_64-windows
importe() {
  "$ziel-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r'
}
finde() {
  local ort
  for ort in "${suchorte[@]}"; do
    find "$ort" -maxdepth 1 -type f -iname "$1" -print -quit
  done | head -n 1
}
declare -A gesehen
offen=()
for relativ in "${!soll[@]}"; do
  case $relativ in *.exe | *.com | *.dll) offen+=("${soll[$relativ]}") ;; esac
done
while [ "${#offen[@]}" -gt 0 ]; do
  datei=${offen[0]}
  offen=("${offen[@]:1}")
  while IFS= read -r dll; do
    klein=${dll,,}
    [ -n "${gesehen[$klein]:-}" ] && continue
    gesehen[$klein]=1
    quelle=$(finde "$dll")
    if [ -n "$quelle" ]; then
      aufnehmen "$(basename "$quelle")" "$quelle"
      offen+=("$quelle")
    elif [ -z "$(find "$windowseigene" -maxdepth 1 -iname "$dll" -print -quit)" ] &&
      [[ $klein != api-ms-win-* ]]; then
      echo "$(basename "$datei") braucht $dll, das weder Qt noch mingw-w64 noch Windows hat." >&2
      exit 1
    fi
  done < <(importe "$datei")
done

# Qt looks for its plugins and translations beside the program, not where it was built.
mkdir -p "$arbeit/erzeugt"
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' \
  >"$arbeit/erzeugt/qt.conf"
aufnehmen qt.conf "$arbeit/erzeugt/qt.conf"
# The licences, with Windows' line ends: the program's, and those of what comes with it.
alsText() {
  sed 's/\r*$/\r/' "$1" >"$arbeit/erzeugt/$2"
  aufnehmen "$2" "$arbeit/erzeugt/$2"
}
mkdir -p "$arbeit/erzeugt/lizenzen"
alsText "$wurzel/LICENSE" LIZENZ.txt
alsText /usr/share/doc/libqt6core6/copyright lizenzen/Qt.txt
alsText /usr/share/common-licenses/LGPL-3 lizenzen/LGPL-3.txt
alsText /usr/share/common-licenses/GPL-3 lizenzen/GPL-3.txt
alsText /usr/share/doc/libsqlite3-0/copyright lizenzen/SQLite.txt
alsText /usr/share/doc/gcc-mingw-w64-base/copyright lizenzen/GCC-Laufzeit.txt
alsText /usr/share/doc/mingw-w64-x86-64-dev/copyright lizenzen/mingw-w64.txt
# The manual of the command line, as the Linux package has it, as plain text.
groff -man -Tutf8 -P-cbou "$wurzel/packaging/prozenttrainer.1" 2>/dev/null \
  >"$arbeit/erzeugt/handbuch.roh"
alsText "$arbeit/erzeugt/handbuch.roh" Handbuch.txt

# Programs and DLLs without their symbols, which a pupil's computer has no use for (they make
# libstdc++ ten times its size); stripped again only when the build's file is newer.
for relativ in "${!soll[@]}"; do
  case $relativ in
    *.exe | *.com | *.dll)
      ohne=$arbeit/ohnesymbole/$relativ
      if [ ! -f "$ohne" ] || [ "${soll[$relativ]}" -nt "$ohne" ]; then
        mkdir -p "$(dirname "$ohne")"
        "$ziel-strip" --strip-unneeded -o "$ohne.neu" "${soll[$relativ]}"
        mv "$ohne.neu" "$ohne"
      fi
      soll[$relativ]=$ohne
      ;;
  esac
done

# The folder made like the list: changed files copied, files no longer wanted removed.
for relativ in "${!soll[@]}"; do
  if ! cmp -s "${soll[$relativ]}" "$ordner/$relativ"; then
    mkdir -p "$(dirname "$ordner/$relativ")"
    cp "${soll[$relativ]}" "$ordner/$relativ"
  fi
done
while IFS= read -r -d '' vorhanden; do
  relativ=${vorhanden#"$ordner"/}
  [ -n "${soll[$relativ]:-}" ] || rm -f "$vorhanden"
done < <(find "$ordner" -type f -print0)
find "$ordner" -mindepth 1 -type d -empty -delete

# The folder's fingerprint, with the installer's script: nothing to do when both are unchanged.
stand=$( (cd "$ordner" && find . -type f -print0 | sort -z | xargs -0 sha256sum
  sha256sum "$wurzel/scripts/windows/prozenttrainer.nsi" "$wurzel/scripts/windows/paket.sh") | sha256sum | cut -d' ' -f1)
zip=$bau/$name-portable.zip
setup=$bau/$name-Setup.exe
if [ -f "$zip" ] && [ -f "$setup" ] && [ "$(cat "$arbeit/stand" 2>/dev/null)" = "$stand" ]; then
  echo "Installer und Zip unverändert: $setup, $zip"
  exit 0
fi
rm -f "$arbeit/stand"

# The zip holds the folder itself, so that unpacking gives one folder "Prozenttrainer".
rm -f "$zip.neu"
(cd "$arbeit" && find Prozenttrainer -type f | LC_ALL=C sort | zip -q -X -9 "$zip.neu" -@)
mv "$zip.neu" "$zip"

# The installer's lists of files: one line per file to install, one to remove, then the
# folders from the deepest up, so that the uninstaller removes exactly what was installed.
nsh=$arbeit/dateien.nsh
{
  echo '!macro PT_INSTALLIEREN'
  letzter=
  while IFS= read -r relativ; do
    unter=$(dirname "$relativ")
    if [ "$unter" != "$letzter" ]; then
      if [ "$unter" = . ]; then
        echo "  SetOutPath \"\$INSTDIR\""
      else
        echo "  SetOutPath \"\$INSTDIR\\${unter//\//\\}\""
      fi
      letzter=$unter
    fi
    echo "  File \"$ordner/$relativ\""
  done < <(cd "$ordner" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  echo '!macroend'
  echo '!macro PT_ENTFERNEN'
  while IFS= read -r relativ; do
    echo "  Delete \"\$INSTDIR\\${relativ//\//\\}\""
  done < <(cd "$ordner" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  while IFS= read -r relativ; do
    echo "  RMDir \"\$INSTDIR\\${relativ//\//\\}\""
  done < <(cd "$ordner" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
  echo '!macroend'
} >"$nsh"
groesse=$(du -sk "$ordner" | cut -f1)
rm -f "$setup.neu"
makensis -V2 -INPUTCHARSET UTF8 -DPT_VERSION="$version" -DPT_DATEIEN="$nsh" \
  -DPT_GROESSE_KB="$groesse" -DPT_AUSGABE="$setup.neu" \
  "$wurzel/scripts/windows/prozenttrainer.nsi" >"$arbeit/makensis.log" 2>&1 || {
  cat "$arbeit/makensis.log" >&2
  exit 1
}
mv "$setup.neu" "$setup"
echo "$stand" >"$arbeit/stand"
echo "Gebaut: $setup ($(du -h "$setup" | cut -f1)), $zip ($(du -h "$zip" | cut -f1))"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Runs a Windows program of the Windows build under Wine, without a screen: in the build's own
# Wine prefix, with the DLLs of the Windows Qt and of mingw-w64 on Wine's search path, so that
# CTest can start every test as it starts them on Linux.
# Usage: scripts/windows/wine.sh <program.exe> [argument...]
set -euo pipefail
programm=$1
shift

# The build folder is the one above the program with a CMakeCache.txt; it names the Qt.
bau=$(cd "$(dirname "$programm")" && pwd)
while [ ! -f "$bau/CMakeCache.txt" ] && [ "$bau" != / ]; do
  bau=$(dirname "$bau")
done
qt=${PT_QT_WINDOWS:-$(sed -n 's/^PT_QT_WINDOWS:PATH=//p' "$bau/CMakeCache.txt" 2>/dev/null)}
if [ -z "$qt" ]; then
  echo "Kein Qt für Windows bekannt (PT_QT_WINDOWS); erst ./windows.sh ausführen." >&2
  exit 1
fi

export WINEPREFIX=${PT_WINEPREFIX:-$bau/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko: Wine would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine's drive Z: is the whole Linux file system.
windowsName() {
  local pfad
  pfad=$(realpath "$1")
  echo "Z:${pfad//\//\\}"
}
dll() {
  windowsName "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")"
}
WINEPATH="$(windowsName "$qt/bin");$(dll libstdc++-6.dll);$(dll libwinpthread-1.dll)"
export WINEPATH
# The tests name their files by Linux paths (/work/…, /tmp/…), which Windows reads on drive C:;
# there the prefix gets the same folders, as links to Linux'.
if [ -d "$WINEPREFIX/drive_c" ]; then
  for pfad in "$PWD" "$(dirname "$(realpath "$programm")")"; do
    oben=$(echo "$pfad" | cut -d/ -f2)
    if [ -n "$oben" ] && [ ! -e "$WINEPREFIX/drive_c/$oben" ]; then
      ln -s "/$oben" "$WINEPREFIX/drive_c/$oben"
    fi
  done
fi
# The offscreen platform of Qt for Windows reads its fonts from a folder; the tests measure
# with the Liberation fonts, as on Linux.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-$(windowsName /usr/share/fonts/truetype/liberation)}
# Wine hands variables named QT_* to its programs only under the name WINEQT_*. Qt Test writes
# to the debugger's log when no console window is there, unless told to use standard output.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_')
exec wine "$programm" "$@"

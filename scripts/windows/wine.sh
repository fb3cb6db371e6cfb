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

vorlage=${PT_WINEPREFIX:-$bau/wine}
export WINEPREFIX=$vorlage
# Each run gets a Wine of its own, copied from the build's prefix: its own registry, AppData and
# wineserver, as each test on Linux has its own XDG folders, so that tests running side by side
# never share a store or a setting, and what a run leaves behind goes with it. The copy links
# Wine's own files and copies what a program may change. PT_WINE_GEMEINSAM=1 runs in the
# prefix itself.
eigenerLauf=
if [ "${PT_WINE_GEMEINSAM:-0}" != 1 ] && [ -f "$vorlage/system.reg" ]; then
  eigenerLauf=$(mktemp -d "$vorlage-lauf.XXXXXX")
  cp -al "$vorlage/." "$eigenerLauf/"
  for datei in "$vorlage"/*.reg "$vorlage"/drive_c/windows/*.ini; do
    cp --remove-destination "$datei" "$eigenerLauf/${datei#"$vorlage"/}"
  done
  rm -rf "$eigenerLauf/drive_c/users" "$eigenerLauf/drive_c/ProgramData"
  cp -a "$vorlage/drive_c/users" "$vorlage/drive_c/ProgramData" "$eigenerLauf/drive_c/"
  export WINEPREFIX=$eigenerLauf
  # Without a screen Wine makes no window at all; PT_WINE_TREIBER=null gives a test its driver
  # without one, as the end of a session reaches a program only through its windows.
  if [ -n "${PT_WINE_TREIBER:-}" ]; then
    printf '\n[Software\\\\Wine\\\\Drivers] 0\n"Graphics"="%s"\n' "$PT_WINE_TREIBER" \
      >>"$eigenerLauf/user.reg"
  fi
fi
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
# there the prefix gets the same folders, as links to Linux' (the run's own prefix only, so
# that runs side by side never race for one link).
if [ -d "$WINEPREFIX/drive_c" ]; then
  for pfad in "$PWD" "$(dirname "$(realpath "$programm")")" "${TMPDIR:-/tmp}"; do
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
if [ -z "$eigenerLauf" ]; then
  exec wine "$programm" "$@"
fi
# The run's wineserver ends with what it still runs, and its prefix goes.
aufraeumen() {
  wineserver -k 2>/dev/null || true
  # A small disk a test mounted in its prefix and did not get to unmount.
  awk -v lauf="$eigenerLauf/" 'index($2, lauf) == 1 { print $2 }' /proc/self/mounts |
    xargs -r -n1 umount -l 2>/dev/null || true
  rm -rf "$eigenerLauf"
}
trap aufraeumen EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
status=0
wine "$programm" "$@" || status=$?
exit "$status"

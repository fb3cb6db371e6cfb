#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Start-up time and resident memory of the program next to a bare Qt Widgets window, under a
# private Xvfb. Start-up runs from exec until the window is mapped; memory is VmRSS once the
# window has been up for a moment. Runs alternate between the two programs; medians and
# ratios are printed at the end.
# Usage: bench/start.sh [build dir, default build/dev] [runs, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."

bau=${1:-build/dev}
laeufe=${2:-15}
programm=$bau/src/prozenttrainer
vergleich=$bau/bench/bare-window
# A Windows build runs under Wine, both programs alike: in the build's prefix, with one
# wineserver kept running across the runs, as a Windows session has its system running.
unter=()
if grep -q '^CMAKE_CROSSCOMPILING_EMULATOR:.*/wine.sh$' "$bau/CMakeCache.txt" 2>/dev/null; then
  programm+=.exe
  vergleich+=.exe
  unter=("$PWD/scripts/windows/wine.sh")
  export PT_WINE_GEMEINSAM=1 WINEPREFIX=${PT_WINEPREFIX:-$(realpath "$bau")/wine}
  export WINEDEBUG=-all
fi
for datei in "$programm" "$vergleich"; do
  [ -f "$datei" ] || { echo "fehlt: $datei (erst bauen)" >&2; exit 1; }
done
for werkzeug in Xvfb xwininfo; do
  command -v "$werkzeug" >/dev/null || { echo "fehlt: $werkzeug" >&2; exit 1; }
done

# Xvfb picks a free display itself and writes its number once it accepts clients; -noreset
# keeps it from restarting each time the last client leaves.
arbeit=$(mktemp -d)
exec {anzeigeFd}>"$arbeit/anzeige"
Xvfb -displayfd "$anzeigeFd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec {anzeigeFd}>&-
kind=
aufraeumen() {
  [ -n "$kind" ] && kill "$kind" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
for _ in $(seq 100); do
  [ -s "$arbeit/anzeige" ] && break
  sleep 0.1
done
[ -s "$arbeit/anzeige" ] || { echo "Xvfb meldet keine Anzeige" >&2; exit 1; }
export DISPLAY=":$(head -1 "$arbeit/anzeige")"
export XDG_RUNTIME_DIR="$arbeit"
# At 100 %, whatever size the caller chose in the menu "Ansicht".
export XDG_CONFIG_HOME="$arbeit/konfig"
unset QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_SCREEN_SCALE_FACTORS
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Microseconds since the epoch.
jetzt() { echo $(( ${EPOCHREALTIME/./} )); }

# One run: prints "<start-up in ms> <VmRSS in KiB>".
messe() {
  local befehl=$1 titel=$2 anfang ende rss
  anfang=$(jetzt)
  "${unter[@]}" "$befehl" >/dev/null 2>&1 &
  kind=$!
  # Polled without a pause: each xwininfo call itself takes a few milliseconds.
  until xwininfo -name "$titel" 2>/dev/null | grep -q 'IsViewable'; do
    if ! kill -0 "$kind" 2>/dev/null; then
      echo "$befehl endete vor seinem Fenster" >&2
      exit 1
    fi
  done
  ende=$(jetzt)
  sleep 0.5  # first paint and the fonts it loads
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$kind/status")
  kill "$kind"
  wait "$kind" 2>/dev/null || true
  kind=
  echo "$(( (ende - anfang) / 1000 )) $rss"
}

median() { sort -n | awk '{ w[NR] = $1 } END { print (NR % 2) ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2 }'; }

if [ ${#unter[@]} -gt 0 ]; then
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true; aufraeumen' EXIT
fi
# One unmeasured start each fills the page cache.
messe "$programm" "Übungsprogramm zur Prozentrechnung" >/dev/null
messe "$vergleich" "Vergleichsfenster" >/dev/null

p_zeit=() p_rss=() v_zeit=() v_rss=()
for ((i = 1; i <= laeufe; i++)); do
  read -r z r < <(messe "$programm" "Übungsprogramm zur Prozentrechnung")
  p_zeit+=("$z") p_rss+=("$r")
  read -r z r < <(messe "$vergleich" "Vergleichsfenster")
  v_zeit+=("$z") v_rss+=("$r")
done

pz=$(printf '%s\n' "${p_zeit[@]}" | median)
pr=$(printf '%s\n' "${p_rss[@]}" | median)
vz=$(printf '%s\n' "${v_zeit[@]}" | median)
vr=$(printf '%s\n' "${v_rss[@]}" | median)
echo "Läufe je Programm:  $laeufe"
echo "CPU:                $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo) ($(nproc) Kerne)"
echo "Qt:                 $(qtpaths6 --qt-version 2>/dev/null || echo unbekannt)"
printf '%-20s %12s %14s\n' "" "Start (ms)" "VmRSS (KiB)"
printf '%-20s %12s %14s\n' "prozenttrainer" "$pz" "$pr"
printf '%-20s %12s %14s\n' "bare-window" "$vz" "$vr"
awk -v pz="$pz" -v vz="$vz" -v pr="$pr" -v vr="$vr" \
  'BEGIN { printf "%-20s %12.2f %14.2f\n", "Verhältnis", pz / vz, pr / vr }'
echo "Einzelwerte Start prozenttrainer: ${p_zeit[*]}"
echo "Einzelwerte Start bare-window:    ${v_zeit[*]}"

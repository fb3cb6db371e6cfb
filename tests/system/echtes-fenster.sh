#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Runs the program as a real X11 client on a private Xvfb display and works it by keyboard the
# way a pupil would: Enter starts a test, an answer is typed and sent, then the window is closed
# like from its close box. Fails unless the window appears, reacts, and the program ends with 0.
# Usage: echtes-fenster.sh <program> <fenster-schliessen> <screenshot.png>
set -euo pipefail

programm=$1 schliessen=$2 bild=$3
titel='Übungsprogramm zur Prozentrechnung'
fensterFrist=15  # seconds until the window must be mapped
endeFrist=5      # seconds the program may take to exit after the close request

scheitere() {
  echo "FEHLER: $*" >&2
  if [ -n "${arbeit:-}" ] && [ -s "$arbeit/programm.log" ]; then
    echo "--- Ausgabe des Programms ---" >&2
    cat "$arbeit/programm.log" >&2
  fi
  exit 1
}

for werkzeug in Xvfb xdotool import compare; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, xdotool, imagemagick)"
done
[ -x "$programm" ] || scheitere "Programm nicht gefunden: $programm"

arbeit=$(mktemp -d)
xvfbPid='' programmPid=''
aufraeumen() {
  [ -n "$programmPid" ] && kill "$programmPid" 2>/dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {anzeigeFd}>"$arbeit/anzeige"
Xvfb -displayfd "$anzeigeFd" -screen 0 1024x768x24 -nolisten tcp >"$arbeit/xvfb.log" 2>&1 &
xvfbPid=$!
exec {anzeigeFd}>&-
for _ in $(seq 100); do
  [ -s "$arbeit/anzeige" ] && break
  kill -0 "$xvfbPid" 2>/dev/null || scheitere "Xvfb ist nicht gestartet: $(cat "$arbeit/xvfb.log")"
  sleep 0.1
done
[ -s "$arbeit/anzeige" ] || scheitere "Xvfb meldet nach 10 s keine Anzeige"
export DISPLAY=":$(head -1 "$arbeit/anzeige")"
echo "Xvfb auf $DISPLAY"

mkdir -m 700 "$arbeit/laufzeit"
XDG_RUNTIME_DIR="$arbeit/laufzeit" QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
programmPid=$!

fenster=''
for _ in $(seq $((fensterFrist * 5))); do
  fenster=$(xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | head -1) || true
  [ -n "$fenster" ] && break
  if ! kill -0 "$programmPid" 2>/dev/null; then
    status=0
    wait "$programmPid" || status=$?
    programmPid=''
    scheitere "Programm endete mit Status $status, bevor ein Fenster erschien"
  fi
  sleep 0.2
done
[ -n "$fenster" ] || scheitere "kein Fenster \"$titel\" nach $fensterFrist s"
echo "Fenster $fenster"

# Without a window manager nobody gives the window the keyboard; take it, as a click would.
xdotool windowfocus --sync "$fenster" || scheitere "Fenster bekommt den Tastaturfokus nicht"
sleep 0.3
import -window root "$arbeit/vorher.png"

xdotool key Return
sleep 0.5
import -window root "$arbeit/gestartet.png"
# Before the start nothing moves but a text cursor, so a question on screen changes far more.
geaendert=$(compare -metric AE "$arbeit/vorher.png" "$arbeit/gestartet.png" null: 2>&1) || true
[ "${geaendert%%.*}" -gt 300 ] 2>/dev/null ||
  scheitere "Enter hat keinen Test gestartet (nur $geaendert Bildpunkte anders)"

xdotool type --delay 40 '12,5'
xdotool key Return
sleep 0.5
import -window root "$bild" || scheitere "Bildschirmfoto nach $bild gescheitert"
echo "Bildschirmfoto: $bild"

"$schliessen" "$fenster" || scheitere "Schließen-Anforderung an Fenster $fenster gescheitert"
for _ in $(seq $((endeFrist * 10))); do
  kill -0 "$programmPid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$programmPid" 2>/dev/null && scheitere "Programm läuft $endeFrist s nach dem Schließen noch"
status=0
wait "$programmPid" || status=$?
programmPid=''
[ "$status" -eq 0 ] || scheitere "Programm endete mit Status $status"
echo "Programm hat sich mit Status 0 beendet"

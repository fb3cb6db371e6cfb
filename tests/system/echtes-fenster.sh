#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Runs the program as a real X11 client on a private Xvfb display, without a window manager as
# in a school kiosk, and works it the way a pupil would: pastes into the question box while
# nobody owns the clipboard (Ctrl+V, Shift+Insert, middle click), Enter starts a test, a wrong
# answer is typed and sent, Alt+L opens the solution, Enter closes it and Enter again brings
# the next question, Alt leads into the menu and on to the question-type dialog; then the window
# is closed like from its close box. Fails unless the window appears, survives, reacts, and the
# program ends with 0.
# Usage: echtes-fenster.sh <program> <fenster-schliessen> <screenshot.png>
set -euo pipefail

programm=$1 schliessen=$2 bild=$3
titel='Übungsprogramm zur Prozentrechnung'
fensterFrist=15  # seconds until the window must be mapped
endeFrist=5      # seconds the program may take to exit after the close request

source "$(dirname "${BASH_SOURCE[0]}")/x11hilfe.sh"

for werkzeug in Xvfb xdotool import compare; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, xdotool, imagemagick)"
done
[ -x "$programm" ] || scheitere "Programm nicht gefunden: $programm"

richteArbeitEin

starteXvfb 1024x768
echo "Xvfb auf $DISPLAY"

mkdir -m 700 "$arbeit/laufzeit"
# Settings of its own: a size the caller chose in the menu "Ansicht" would change every picture.
XDG_RUNTIME_DIR="$arbeit/laufzeit" XDG_CONFIG_HOME="$arbeit/konfig" QT_QPA_PLATFORM=xcb \
  "$programm" >"$arbeit/programm.log" 2>&1 &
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

# Into the question box and paste, right after start, when nothing owns the clipboard.
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove --sync $((X + 200)) $((Y + 120)) click 1
for geste in 'key ctrl+v' 'key shift+Insert' 'click 2'; do
  # shellcheck disable=SC2086
  xdotool $geste
  sleep 0.3
  kill -0 "$programmPid" 2>/dev/null || {
    status=0
    wait "$programmPid" || status=$?
    programmPid=''
    scheitere "Einfügen ($geste) bei leerer Zwischenablage: Programm endete mit Status $status"
  }
done
echo "Einfügen bei leerer Zwischenablage überlebt"

xdotool key Return
sleep 0.5
import -window root "$arbeit/gestartet.png"
# Before the start nothing moves but a text cursor, so a question on screen changes far more.
geaendert=$(compare -metric AE "$arbeit/vorher.png" "$arbeit/gestartet.png" null: 2>&1) || true
[ "${geaendert%%.*}" -gt 300 ] 2>/dev/null ||
  scheitere "Enter hat keinen Test gestartet (nur $geaendert Bildpunkte anders)"

# 0 is never right: the tolerance is relative to the expected value, which is never 0.
xdotool type --delay 40 '0'
xdotool key Return
sleep 0.5
import -window root "$bild" || scheitere "Bildschirmfoto nach $bild gescheitert"
echo "Bildschirmfoto: $bild"

# Alt+L opens the solution, Enter closes it; the keyboard must be back in the main window, so
# that the next Enter presses "weiter".
xdotool key alt+l
loesung=$(sichtbaresFenster 'Lösungsweg') || true
[ -n "$loesung" ] || scheitere "Alt+L öffnet nach einer falschen Antwort keinen Lösungsweg"
sleep 0.3
xdotool key Return
fensterWeg 'Lösungsweg' || scheitere "Eingabe schließt den Lösungsweg nicht"
sleep 0.5
import -window root "$arbeit/geschlossen.png"
xdotool key Return
sleep 0.5
import -window root "$arbeit/weiter.png"
geaendert=$(compare -metric AE "$arbeit/geschlossen.png" "$arbeit/weiter.png" null: 2>&1) || true
[ "${geaendert%%.*}" -gt 300 ] 2>/dev/null ||
  scheitere "Eingabe nach dem Lösungsweg zeigt keine neue Aufgabe (nur $geaendert Bildpunkte anders)"
echo "Nach dem Lösungsweg drückt Eingabe „weiter“"

# Alt alone leads into the menu bar, Right to "Aufgabentypen", Enter opens the dialog.
xdotool key alt
sleep 0.3
xdotool key Right Return
dialog=$(sichtbaresFenster 'Aufgabentypen und Schwierigkeit') || true
[ -n "$dialog" ] || scheitere "Alt, Rechts, Eingabe öffnet den Dialog „Aufgabentypen“ nicht"
sleep 0.3
xdotool key Escape
echo "Alt führt ins Menü"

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

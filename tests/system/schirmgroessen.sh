#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Every window on the screen, frame and title bar included, under a real window manager
# (openbox on a private Xvfb display) at the projector sizes: 1024 x 768 at 150 %, 1280 x 800 at
# 200 %, and 1024 x 768 whose desktop asks for 192 dpi with no size of ours chosen. The main
# window, the review (F2), "Fortschritt" (F4), the worksheet dialog and the Moodle dialog are
# opened from the keyboard as a teacher at the projector would; their frames are read with
# xwininfo.
# Usage: schirmgroessen.sh <program>
set -euo pipefail

programm=$1
titel='Übungsprogramm zur Prozentrechnung'

source "$(dirname "${BASH_SOURCE[0]}")/x11hilfe.sh"

for werkzeug in Xvfb openbox xdotool xwininfo xprop xrdb; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, openbox, xdotool, x11-utils, x11-xserver-utils)"
done

# The frame of the window with this name lies wholly on a screen of this size.
pruefeRahmen() {
  local name=$1 breite=$2 hoehe=$3 fenster rand x y b h
  fenster=$(sichtbaresFenster "$name") || scheitere "$fall: „$name“ öffnet sich nicht"
  sleep 0.5  # until openbox has framed and placed it
  rand=$(rahmen "$fenster") || scheitere "$fall: „$name“ ohne Rahmen"
  read -r x y b h <<<"$(lage "$rand")"
  echo "$fall: „$name“ mit Rahmen bei $x,$y, ${b}x$h"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + b)) -le "$breite" ] && [ $((y + h)) -le "$hoehe" ] ||
    scheitere "$fall: „$name“ ragt über den Bildschirm von ${breite}x$hoehe hinaus"
}

# Opens a window by keys, checks it and closes it with Esc.
# Usage: oeffne <name> <width> <height> <key>…
oeffne() {
  local name=$1 breite=$2 hoehe=$3
  shift 3
  xdotool key "$@"
  pruefeRahmen "$name" "$breite" "$hoehe"
  xdotool key Escape
  fensterWeg "$name" || scheitere "$fall: Esc schließt „$name“ nicht"
}

# Usage: pruefeFall <name> <width>x<height> <dpi or -> [program options]
pruefeFall() {
  fall=$1
  local groesse=$2 dpi=$3 breite hoehe
  shift 3
  breite=${groesse%x*} hoehe=${groesse#*x}
  richteArbeitEin
  starteXvfb "$groesse" -noreset
  [ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge - || scheitere "xrdb setzt Xft.dpi nicht"
  mkdir -m 700 "$arbeit/heim" "$arbeit/laufzeit"
  HOME="$arbeit/heim" starteOpenbox
  HOME="$arbeit/heim" XDG_RUNTIME_DIR="$arbeit/laufzeit" XDG_CONFIG_HOME="$arbeit/heim/konfig" \
    XDG_DATA_HOME="$arbeit/heim/daten" QT_QPA_PLATFORM=xcb \
    "$programm" "$@" >"$arbeit/programm.log" 2>&1 &
  programmPid=$!
  pruefeRahmen "$titel" "$breite" "$hoehe"
  # One question answered wrong, so that the review and "Fortschritt" have something to show.
  xdotool key Return
  sleep 0.5
  xdotool type 1
  xdotool key Return
  sleep 0.3
  oeffne Auswertung "$breite" "$hoehe" F2
  oeffne Fortschritt "$breite" "$hoehe" F4
  # "Lehrkräfte" is the fifth menu of the bar.
  oeffne Arbeitsblatt "$breite" "$hoehe" F10 Right Right Right Right Down Down Return
  oeffne 'Für Moodle exportieren' "$breite" "$hoehe" F10 Right Right Right Right Down Down Down Return
  raeumeAuf
  trap - EXIT
}

(pruefeFall '150 %' 1024x768 - --zoom 150)
(pruefeFall '200 %' 1280x800 - --zoom 200)
(pruefeFall 'Xft.dpi 192' 1024x768 192)
echo "Alle Fenster in allen drei Fällen ganz auf dem Bildschirm"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# The window sizes on a real X11 display (Xvfb, 1024 x 768, without a window manager) whose
# desktop asks for 144 dpi, as a projector set up for a class would: "--zoom 100" shows the
# window as designed in spite of it, with no size chosen the program follows the desktop to
# 150 %, and Ctrl+Minus, Ctrl+Plus and Ctrl+0 typed on the keyboard start the program anew in
# the same process at 125 %, 150 % and 100 %, each remembered in the settings. Sizes are read
# with xwininfo.
# Usage: groesse.sh <program> <fenster-schliessen>
set -euo pipefail

programm=$1 schliessen=$2
titel='Übungsprogramm zur Prozentrechnung'

source "$(dirname "${BASH_SOURCE[0]}")/x11hilfe.sh"

for werkzeug in Xvfb xdotool xwininfo xrdb; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, xdotool, x11-utils, x11-xserver-utils)"
done

richteArbeitEin

# -noreset keeps the desktop's resources when the last client leaves.
starteXvfb 1024x768 -noreset
echo 'Xft.dpi: 144' | xrdb -nocpp -merge - || scheitere "xrdb setzt Xft.dpi nicht"
mkdir -m 700 "$arbeit/laufzeit" "$arbeit/heim"
export XDG_RUNTIME_DIR="$arbeit/laufzeit" HOME="$arbeit/heim" XDG_CONFIG_HOME="$arbeit/heim/konfig"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_SCREEN_SCALE_FACTORS
einstellungen="$XDG_CONFIG_HOME/prozenttrainer/prozenttrainer.conf"

# Width and height of the visible main window.
groesse() {
  local fenster
  fenster=$(xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | head -1) || return 1
  [ -n "$fenster" ] || return 1
  xwininfo -id "$fenster" | awk '/^ *Width:/ {b=$NF} /^ *Height:/ {h=$NF} END {print b, h}'
}

# Waits until the main window shows at width x height, one pixel either way, and stays the same
# process; prints its size.
warteAufGroesse() {
  local sollB=$1 sollH=$2 b h
  for _ in $(seq 75); do
    kill -0 "$programmPid" 2>/dev/null || scheitere "Programm endete, statt ${sollB}x$sollH zu zeigen"
    if read -r b h < <(groesse) && [ $((b - sollB)) -ge -1 ] && [ $((b - sollB)) -le 1 ] &&
      [ $((h - sollH)) -ge -1 ] && [ $((h - sollH)) -le 1 ]; then
      local fenster
      fenster=$(xdotool search --onlyvisible --name "^$titel\$" | head -1)
      [ "$(xdotool getwindowpid "$fenster")" = "$programmPid" ] ||
        scheitere "das Fenster ${b}x$h gehört nicht zum gestarteten Prozess"
      echo "$b $h"
      return 0
    fi
    sleep 0.2
  done
  scheitere "Hauptfenster nicht ${sollB}x$sollH, sondern $(groesse || echo unsichtbar)"
}

starte() {
  "$programm" "$@" >"$arbeit/programm.log" 2>&1 &
  programmPid=$!
}

beende() {
  local fenster
  fenster=$(xdotool search --onlyvisible --name "^$titel\$" | head -1)
  "$schliessen" "$fenster" || scheitere "Schließen-Anforderung gescheitert"
  for _ in $(seq 50); do
    kill -0 "$programmPid" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  wait "$programmPid" || status=$?
  programmPid=''
  [ "$status" -eq 0 ] || scheitere "Programm endete mit Status $status"
}

taste() {
  local fenster
  fenster=$(xdotool search --onlyvisible --name "^$titel\$" | head -1)
  xdotool windowfocus --sync "$fenster"
  sleep 0.3
  xdotool key "$1"
}

gespeichert() {
  grep -q "^zoom=$1\$" "$einstellungen" || scheitere "gespeichert ist nicht $1: $(cat "$einstellungen" 2>&1)"
}

# As designed, whatever the desktop asks for.
starte --zoom 100
bei100=''
for _ in $(seq 75); do
  bei100=$(groesse) && break
  sleep 0.2
done
read -r b100 h100 <<<"$bei100"
[ "${b100:-0}" -eq 583 ] || scheitere "--zoom 100 auf einem Desktop mit 144 dpi: Breite ${b100:-keine} statt 583"
echo "--zoom 100: ${b100}x$h100"
beende
[ ! -e "$einstellungen" ] || scheitere "--zoom hat etwas gespeichert: $(cat "$einstellungen")"

# No size chosen: the desktop's 144 dpi make 150 %.
starte
echo "ohne Wahl: $(warteAufGroesse $((b100 * 3 / 2)) $((h100 * 3 / 2)))"

# Ctrl+Plus goes by the key's symbol: on this US layout plus comes with Shift.
for schritt in 'ctrl+minus 125' 'ctrl+plus 150' 'ctrl+0 100' 'ctrl+equal 125'; do
  read -r kuerzel stufe <<<"$schritt"
  taste "$kuerzel"
  echo "$kuerzel: $(warteAufGroesse $((b100 * stufe / 100)) $((h100 * stufe / 100)))"
  gespeichert "$stufe"
done
beende
echo "Größen, Tasten und Neustart im selben Prozess wie erwartet"

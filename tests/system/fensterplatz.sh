#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Where the windows stand under a real window manager (openbox on a private Xvfb display): the
# main window's frame, title bar included, in the top left corner on every one of several cold
# starts, and the question-type dialog's frame centred on the screen from its first opening on,
# reached from the keyboard through F10 and through Alt. Positions are read with xwininfo from
# the frame that openbox puts around each window.
# Usage: fensterplatz.sh <program> <fenster-schliessen> [starts]
set -euo pipefail

programm=$1 schliessen=$2 starts=${3:-10}
titel='Übungsprogramm zur Prozentrechnung'
dialog='Aufgabentypen und Schwierigkeit'
breite=1024 hoehe=768

source "$(dirname "${BASH_SOURCE[0]}")/x11hilfe.sh"

for werkzeug in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, openbox, xdotool, x11-utils)"
done

richteArbeitEin

starteXvfb "${breite}x${hoehe}"

# openbox with its stock configuration and a home of its own, so nothing of the caller's leaks in.
mkdir -m 700 "$arbeit/heim" "$arbeit/laufzeit"
HOME="$arbeit/heim" starteOpenbox
echo "Xvfb auf $DISPLAY mit openbox"

# Waits for a visible window with this exact name and prints its id.
warteAufFenster() {
  local name=$1 fenster=''
  for _ in $(seq 75); do
    fenster=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1) || true
    [ -n "$fenster" ] && { echo "$fenster"; return 0; }
    kill -0 "$programmPid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Waits until the frame around the window stands at the expected place and stays there; prints
# where it last stood.
warteAufLage() {
  local fenster=$1 sollX=$2 sollY=$3 rand lageJetzt ruhig=0
  for _ in $(seq 30); do
    rand=$(rahmen "$fenster") || { sleep 0.1; continue; }
    lageJetzt=$(lage "$rand")
    read -r x y _ _ <<<"$lageJetzt"
    if [ "$x" = "$sollX" ] && [ "$y" = "$sollY" ]; then
      ruhig=$((ruhig + 1))
      [ "$ruhig" -ge 3 ] && { echo "$lageJetzt"; return 0; }
    else
      ruhig=0
    fi
    sleep 0.1
  done
  echo "$lageJetzt"
  return 1
}

beende() {
  "$schliessen" "$1" || scheitere "Schließen-Anforderung an Fenster $1 gescheitert"
  for _ in $(seq 50); do
    kill -0 "$programmPid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$programmPid" 2>/dev/null && scheitere "Programm läuft 5 s nach dem Schließen noch"
  status=0
  wait "$programmPid" || status=$?
  programmPid=''
  [ "$status" -eq 0 ] || scheitere "Programm endete mit Status $status"
}

# The dialog's frame must be centred on the screen, within a pixel for odd sizes.
# The first key leads into the menu bar, F10 or Alt alone.
pruefeDialog() {
  local oeffnung=$1 taste=$2 fenster rand x y b h
  xdotool key "$taste"
  sleep 0.3
  xdotool key Right Return
  fenster=$(warteAufFenster "$dialog") || scheitere "$taste, Rechts, Eingabe öffnet den Dialog nicht"
  sleep 0.5
  rand=$(rahmen "$fenster") || scheitere "Dialog ohne Rahmen"
  read -r x y b h <<<"$(lage "$rand")"
  local sollX=$(((breite - b) / 2)) sollY=$(((hoehe - h) / 2))
  echo "Dialog, Öffnung $oeffnung: Rahmen bei $x,$y, Größe ${b}x$h, Mitte wäre $sollX,$sollY"
  [ $((x - sollX)) -ge -1 ] && [ $((x - sollX)) -le 1 ] && [ $((y - sollY)) -ge -1 ] &&
    [ $((y - sollY)) -le 1 ] ||
    scheitere "Dialog bei der Öffnung $oeffnung nicht mittig: $x,$y statt $sollX,$sollY"
  xdotool key Escape
  fensterWeg "$dialog" || scheitere "Esc schließt den Dialog nicht"
}

for start in $(seq "$starts"); do
  # Settings of its own: a size the caller chose in the menu "Ansicht" would move the dialog.
  XDG_RUNTIME_DIR="$arbeit/laufzeit" XDG_CONFIG_HOME="$arbeit/konfig" QT_QPA_PLATFORM=xcb \
    "$programm" >"$arbeit/programm.log" 2>&1 &
  programmPid=$!
  fenster=$(warteAufFenster "$titel") || scheitere "Start $start: kein Hauptfenster"
  if ! stand=$(warteAufLage "$fenster" 0 0); then
    scheitere "Start $start: Rahmen des Hauptfensters bei ${stand% * *} statt 0 0"
  fi
  echo "Start $start: Rahmen des Hauptfensters bei ${stand% * *}"
  if [ "$start" -eq 1 ]; then
    pruefeDialog 1 F10
    pruefeDialog 2 alt
  fi
  beende "$fenster"
done
echo "$starts Starts, Rahmen jedes Mal oben links"

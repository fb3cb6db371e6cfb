# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# What the real-window checks share: the failure message with the program's output, a private
# Xvfb display, and waiting for windows to come and go. Sourced, not run; richteArbeitEin makes
# $arbeit, the check's working folder, and starteXvfb sets xvfbPid and DISPLAY.

# A working folder of the check's own, removed at the end with the program, a window manager
# and the X server, whichever of them were started.
# Usage: richteArbeitEin
richteArbeitEin() {
  arbeit=$(mktemp -d)
  xvfbPid='' wmPid='' programmPid=''
  trap raeumeAuf EXIT
}

raeumeAuf() {
  local pid
  for pid in "$programmPid" "$wmPid" "$xvfbPid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$arbeit"
}

scheitere() {
  echo "FEHLER: $*" >&2
  if [ -n "${arbeit:-}" ] && [ -s "$arbeit/programm.log" ]; then
    echo "--- Ausgabe des Programms ---" >&2
    cat "$arbeit/programm.log" >&2
  fi
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients. Further
# arguments go to Xvfb.
# Usage: starteXvfb <width>x<height> [Xvfb options]
starteXvfb() {
  local anzeigeFd groesse=$1
  shift
  exec {anzeigeFd}>"$arbeit/anzeige"
  Xvfb -displayfd "$anzeigeFd" -screen 0 "${groesse}x24" -nolisten tcp "$@" >"$arbeit/xvfb.log" 2>&1 &
  xvfbPid=$!
  exec {anzeigeFd}>&-
  for _ in $(seq 100); do
    [ -s "$arbeit/anzeige" ] && break
    kill -0 "$xvfbPid" 2>/dev/null || scheitere "Xvfb ist nicht gestartet: $(cat "$arbeit/xvfb.log")"
    sleep 0.1
  done
  [ -s "$arbeit/anzeige" ] || scheitere "Xvfb meldet nach 10 s keine Anzeige"
  export DISPLAY=":$(head -1 "$arbeit/anzeige")"
}

# Prints the id of the first visible window with exactly this name, waiting up to five seconds.
# Fails if none comes.
sichtbaresFenster() {
  local fenster=''
  for _ in $(seq 25); do
    fenster=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$fenster" ] && { echo "$fenster"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits up to five seconds for the last visible window with this name to go; fails if it stays.
fensterWeg() {
  for _ in $(seq 25); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# openbox with its stock configuration on $DISPLAY, waited for until it manages the screen; sets
# wmPid. HOME decides whose configuration it reads, so a check gives it a home of its own.
# Usage: starteOpenbox
starteOpenbox() {
  openbox --sm-disable >"$arbeit/openbox.log" 2>&1 &
  wmPid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wmPid" 2>/dev/null || scheitere "openbox ist nicht gestartet: $(cat "$arbeit/openbox.log")"
    sleep 0.1
  done
  scheitere "openbox übernimmt den Bildschirm nicht"
}

# The window openbox puts around a client: its ancestor just below the root window.
rahmen() {
  local fenster=$1 eltern wurzel baum
  wurzel=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while :; do
    baum=$(xwininfo -tree -id "$fenster") || return 1
    eltern=$(sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$baum")
    [ "$eltern" = "$wurzel" ] && break
    fenster=$eltern
  done
  echo "$fenster"
}

# x y width height of a window as the screen shows it.
lage() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {b=$NF} /^ *Height:/ {h=$NF} END {print x, y, b, h}'
}

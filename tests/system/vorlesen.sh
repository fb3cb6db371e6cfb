#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# What a blind pupil hears: the program on a private Xvfb display under openbox, with Orca
# running on a private session bus and its accessibility bus, and Orca's debug file read for the
# lines it speaks (or would speak: without a sound device it still logs every line). Played like
# a pupil: Enter starts, a wrong answer is typed and sent, Alt+L opens the worked solution, Enter
# closes it, F2 opens the review, "Fehler üben" asks the question again and a mistake is typed,
# "Schritt für Schritt" is tried, then the question-type dialog. Orca must speak the question
# once with the answer field's hint, the verdict with the right value and the score, the worked
# solution with the same result, the review's row with the same question, the tutor's sentence
# with the second verdict, the steps' field by name and what a wrong step gets, and the fourth
# check box with its whole text. Then, after each of the question-type dialog, the worked
# solution, the steps, the review and "Fortschritt" closed with Esc, Enter must have the next
# question read. Skipped (77) where Orca is not installed.
# Usage: vorlesen.sh <program>
set -euo pipefail

programm=$1
titel='Übungsprogramm zur Prozentrechnung'
hinweis='Ergebnis eintippen, Komma oder Punkt als Dezimalzeichen, dann Eingabe'

source "$(dirname "${BASH_SOURCE[0]}")/x11hilfe.sh"

if ! command -v orca >/dev/null; then
  echo "orca fehlt (Debian-Pakete orca, speech-dispatcher-espeak-ng, at-spi2-core, dbus-x11):" \
    "Test übersprungen"
  exit 77
fi
for werkzeug in Xvfb openbox xdotool xprop dbus-launch speech-dispatcher; do
  command -v "$werkzeug" >/dev/null ||
    scheitere "$werkzeug fehlt (Debian-Pakete xvfb, openbox, xdotool, x11-utils, dbus-x11, speech-dispatcher)"
done
busStarter=/usr/libexec/at-spi-bus-launcher
[ -x "$busStarter" ] || scheitere "$busStarter fehlt (Debian-Paket at-spi2-core)"
[ -x "$programm" ] || scheitere "Programm nicht gefunden: $programm"

richteArbeitEin
busPid='' a11yPid='' orcaPid='' sprecherPid=''
raeumeAllesAuf() {
  local pid
  for pid in "$orcaPid" "$programmPid" "$sprecherPid" "$a11yPid" "$busPid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  # Orca waiting on a speech server it lost, or speech-dispatcher on its module, may not react.
  sleep 0.5
  for pid in "$orcaPid" "$sprecherPid"; do
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  done
  raeumeAuf
}
trap raeumeAllesAuf EXIT

starteXvfb 1024x768
mkdir -m 700 "$arbeit/heim" "$arbeit/laufzeit" "$arbeit/orca"
# Everything of the session here: settings, the store, speech-dispatcher's socket.
export HOME="$arbeit/heim" XDG_RUNTIME_DIR="$arbeit/laufzeit" XDG_CONFIG_HOME="$arbeit/konfig" \
  XDG_DATA_HOME="$arbeit/daten" XDG_CACHE_HOME="$arbeit/cache" NO_AT_BRIDGE=0
unset AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

starteOpenbox

eval "$(dbus-launch --sh-syntax)"
busPid=$DBUS_SESSION_BUS_PID
"$busStarter" --launch-immediately >"$arbeit/atspi.log" 2>&1 &
a11yPid=$!

# A speech server of our own, so that Orca does not spawn one we cannot end, speaking through
# espeak-ng into libao's null device: a machine without sound would hang it on PulseAudio.
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR/speech-dispatcher"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
echo 'AudioOutputMethod "libao"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"
speech-dispatcher -s -t 0 -c unix_socket -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
  -C "$XDG_CONFIG_HOME/speech-dispatcher" -L "$arbeit" >"$arbeit/sprecher.log" 2>&1 &
sprecherPid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  kill -0 "$sprecherPid" 2>/dev/null || scheitere "speech-dispatcher ist nicht gestartet"
  sleep 0.1
done

# Orca kills itself when its start takes more than 10 s, as it may on a busy machine, and keeps
# its debug file in a buffer; both changed through its customization hook.
cat >"$arbeit/orca/orca-customizations.py" <<'PY'
import orca.debug
import orca.settings
orca.settings.timeoutTime = 120
if orca.debug.debugFile is not None:
    orca.debug.debugFile.flush()
    orca.debug.debugFile = open(orca.debug.debugFile.name, 'a', buffering=1)
PY

# What Orca speaks, from its debug file.
gesprochen() {
  grep -ao "SPEECH OUTPUT: '[^']*'" "$arbeit/orca.log" 2>/dev/null |
    sed "s/^SPEECH OUTPUT: '//; s/'\$//" || true
}
# The lines spoken since the mark that `merke` set.
neuGesprochen() {
  gesprochen | tail -n +$((marke + 1))
}
merke() {
  marke=$(gesprochen | wc -l)
}
marke=0
# Waits up to 30 seconds for a line matching the extended regular expression, spoken since the
# mark; with -F as the second argument, for the text as it stands.
warteAufAnsage() {
  for _ in $(seq 150); do
    neuGesprochen | grep -q "${2:--E}" -- "$1" && return 0
    sleep 0.2
  done
  return 1
}
scheitereMitAnsagen() {
  echo "--- Orca sprach ---" >&2
  gesprochen >&2
  scheitere "$@"
}

orca -u "$arbeit/orca" -d braille,braille-monitor --debug-file="$arbeit/orca.log" >"$arbeit/orca.out" 2>&1 &
orcaPid=$!
# Orca greets once it listens for events.
for _ in $(seq 300); do
  [ -n "$(gesprochen)" ] && break
  kill -0 "$orcaPid" 2>/dev/null || scheitere "Orca ist nicht gestartet: $(tail -20 "$arbeit/orca.out")"
  sleep 0.2
done
[ -n "$(gesprochen)" ] || scheitere "Orca spricht nach 60 s noch nichts: $(tail -20 "$arbeit/orca.out")"
echo "Orca läuft auf $DISPLAY"

# A program started while Orca still settles may go unseen by it; then once more.
for versuch in 1 2; do
  merke
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    "$programm" >"$arbeit/programm.log" 2>&1 &
  programmPid=$!
  fenster=''
  for _ in $(seq 75); do
    fenster=$(xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | head -1) || true
    [ -n "$fenster" ] && break
    kill -0 "$programmPid" 2>/dev/null || scheitere "Programm endete, bevor ein Fenster erschien"
    sleep 0.2
  done
  [ -n "$fenster" ] || scheitere "kein Fenster \"$titel\" nach 15 s"
  xdotool windowactivate --sync "$fenster" 2>/dev/null || xdotool windowfocus --sync "$fenster"
  warteAufAnsage '^Start' && break
  [ "$versuch" -eq 2 ] && scheitereMitAnsagen "Orca nennt den Knopf „Start“ nicht"
  kill "$programmPid" 2>/dev/null || true
  wait "$programmPid" 2>/dev/null || true
  echo "Orca hat das Programm nicht gesehen; zweiter Start"
done

# The question, once, with the hint of the answer field after it.
merke
xdotool key Return
warteAufAnsage "$hinweis" || scheitereMitAnsagen "Orca liest nach „Start“ keine Aufgabe vor"
frage=$(neuGesprochen | grep -F -- "$hinweis" | head -1)
frage=${frage%% "$hinweis"*}
[[ $frage == *\?* ]] || scheitereMitAnsagen "Vor dem Hinweis steht keine Frage: „$frage“"
echo "Aufgabe gehört: $frage"

# 0 is never right: the tolerance is relative to the expected value, which is never 0.
merke
xdotool type --delay 60 '0'
xdotool key Return
warteAufAnsage 'falsch! Richtig wäre: [0-9 ,]+\. 0 von 1 richtig\.$' ||
  scheitereMitAnsagen "Orca spricht das Urteil mit dem richtigen Wert und dem Stand nicht"
urteil=$(neuGesprochen | grep -E 'falsch! Richtig wäre' | tail -1)
wert=${urteil#*falsch! Richtig wäre: }
wert=${wert%%. *}
echo "Urteil gehört: $urteil"
anzahl=$(gesprochen | grep -cF -- "$frage") || true
[ "$anzahl" -eq 1 ] || scheitereMitAnsagen "Die Aufgabe wurde $anzahl-mal gesprochen, nicht einmal"

# The worked solution, step by step, ending on the same value.
merke
xdotool key alt+l
sichtbaresFenster 'Lösungsweg' >/dev/null || scheitere "Alt+L öffnet keinen Lösungsweg"
warteAufAnsage 'Lösungsweg: ' ||
  scheitereMitAnsagen "Orca liest beim Öffnen des Lösungswegs den Lösungsweg nicht vor"
loesung=$(neuGesprochen | grep -E 'Lösungsweg: ' | tail -1)
grep -q "entspricht" <<<"$loesung" || scheitereMitAnsagen "Lösungsweg ohne Schritte: $loesung"
grep -qF "= $wert" <<<"$loesung" ||
  scheitereMitAnsagen "Der gesprochene Lösungsweg kommt nicht auf $wert: $loesung"
echo "Lösungsweg gehört"
xdotool key Return
fensterWeg 'Lösungsweg' || scheitere "Eingabe schließt den Lösungsweg nicht"

# The review reads the chosen row: the same question, and its worked solution.
merke
xdotool key F2
warteAufAnsage "Lösungsweg: .*= $wert" ||
  scheitereMitAnsagen "Die Auswertung liest den Lösungsweg der gewählten Zeile nicht vor"
neuGesprochen | grep -qF -- "$frage" ||
  scheitereMitAnsagen "Die Auswertung nennt die gestellte Aufgabe nicht"
echo "Auswertung gehört"
xdotool key Escape
fensterWeg 'Auswertung' || scheitere "Esc schließt die Auswertung nicht"

# "Fehler üben" asks the same question again. Ten times the right value gives a mistake away:
# the tutor's sentence is heard after the verdict. "Schritt für Schritt" then asks its first
# step by name, says a wrong step, and after a second wrong try how the step goes.
merke
xdotool key F2
sichtbaresFenster 'Auswertung' >/dev/null || scheitere "F2 öffnet die Auswertung nicht"
# As a pupil would, the review heard before going on.
warteAufAnsage 'Aufgaben des Tests' || scheitereMitAnsagen "Orca liest die Auswertung nicht vor"
xdotool key alt+f
# The test still runs: asked first, and heard.
sichtbaresFenster 'Fehler üben' >/dev/null || scheitere "Alt+F fragt nicht, ob der Test enden soll"
warteAufAnsage 'Der Test läuft noch' || scheitereMitAnsagen "Orca liest die Frage vor „Fehler üben“ nicht vor"
xdotool key alt+j
fensterWeg 'Auswertung' || scheitere "Alt+F („Fehler üben“) schließt die Auswertung nicht"
merke
xdotool key Return
warteAufAnsage "$hinweis" || scheitereMitAnsagen "Orca liest die nachgeholte Aufgabe nicht vor"
neuGesprochen | grep -qF -- "$frage" ||
  scheitereMitAnsagen "„Fehler üben“ fragt nicht dieselbe Aufgabe: $frage"
ohneLuecken=${wert// /}
if [[ $ohneLuecken == *,* ]]; then
  nachkomma=${ohneLuecken#*,}
  zehnfach="${ohneLuecken%%,*}${nachkomma:0:1}"
  [ -n "${nachkomma:1}" ] && zehnfach="$zehnfach,${nachkomma:1}"
else
  zehnfach="${ohneLuecken}0"
fi
merke
xdotool type --delay 60 "$zehnfach"
xdotool key Return
warteAufAnsage 'falsch! Richtig wäre: .*richtig\. .*(Du hast|Deine Ziffern|Gesucht)' ||
  scheitereMitAnsagen "Orca spricht nach $zehnfach keinen Hinweis auf den Fehler"
echo "Hinweis gehört: $(neuGesprochen | grep -E 'falsch! Richtig wäre' | tail -1)"
merke
xdotool key alt+s
sichtbaresFenster 'Schritt für Schritt' >/dev/null || scheitere "Alt+S öffnet „Schritt für Schritt“ nicht"
warteAufAnsage 'Schritt 1' || scheitereMitAnsagen "Orca nennt das Feld „Schritt 1“ nicht"
warteAufAnsage "$frage" -F || scheitereMitAnsagen "„Schritt für Schritt“ nennt die Aufgabe nicht"
merke
xdotool type --delay 60 '0'
xdotool key Return
warteAufAnsage 'Versuch es noch einmal' ||
  scheitereMitAnsagen "Orca sagt einen falschen Schritt nicht"
merke
xdotool key Return
warteAufAnsage 'So geht es: ' || scheitereMitAnsagen "Orca sagt nach dem zweiten Versuch nicht, wie der Schritt geht"
echo "Schritt für Schritt gehört: $(neuGesprochen | grep -F 'So geht es: ' | tail -1)"
xdotool key Escape
fensterWeg 'Schritt für Schritt' || scheitere "Esc schließt „Schritt für Schritt“ nicht"

# The fourth question type with its whole text, though a label below the box draws half of it.
merke
xdotool windowactivate --sync "$fenster" 2>/dev/null || true
xdotool key F10
sleep 1
xdotool key Right Return
sichtbaresFenster 'Aufgabentypen und Schwierigkeit' >/dev/null ||
  scheitereMitAnsagen "F10, Rechts, Eingabe öffnet „Aufgabentypen“ nicht"
warteAufAnsage '^OK' || scheitereMitAnsagen "Orca nennt in „Aufgabentypen“ den Knopf OK nicht"
merke
xdotool key shift+Tab
warteAufAnsage 'Einbeziehung von erhöhten und erniedrigten Werten' ||
  scheitereMitAnsagen "Orca liest das vierte Kästchen nicht mit seinem ganzen Text"
echo "Aufgabentypen gehört"
xdotool key Escape
fensterWeg 'Aufgabentypen und Schwierigkeit' || scheitere "Esc schließt „Aufgabentypen“ nicht"

# After every window the next question is heard, though the focus comes back to "weiter" or to
# the field with the wrong answer still in it. Each question once: counted when its verdict is
# heard, by then a second reading would have come.
frageMarke='' naechste=''
hoereNaechsteFrage() {
  merke
  frageMarke=$marke
  xdotool key Return
  warteAufAnsage "\?.* $hinweis" ||
    scheitereMitAnsagen "Nach „$1“ liest Orca die nächste Aufgabe nicht vor"
  naechste=$(neuGesprochen | grep -E -- "\?.* $hinweis" | head -1)
  naechste=${naechste#notification }
  naechste=${naechste%% "$hinweis"*}
  echo "Aufgabe nach „$1“ gehört: $naechste"
}
beantworteFalsch() {
  merke
  xdotool type --delay 60 '0'
  xdotool key Return
  warteAufAnsage 'falsch! Richtig wäre' || scheitereMitAnsagen "Orca spricht das Urteil nicht"
  anzahl=$(gesprochen | tail -n +$((frageMarke + 1)) | grep -cF -- "$naechste") || true
  [ "$anzahl" -eq 1 ] || scheitereMitAnsagen "Die Aufgabe nach „$1“ wurde $anzahl-mal gesprochen"
}
# Usage: nachFenster <window title> <what Orca says when it is up> <keys that open it>
nachFenster() {
  beantworteFalsch "$vorher"
  merke
  xdotool key "$3"
  sichtbaresFenster "$1" >/dev/null || scheitere "$3 öffnet „$1“ nicht"
  warteAufAnsage "$2" || scheitereMitAnsagen "Orca sagt „$1“ nicht"
  xdotool key Escape
  fensterWeg "$1" || scheitere "Esc schließt „$1“ nicht"
  hoereNaechsteFrage "$1"
  vorher=$1
}
vorher='Aufgabentypen und Schwierigkeit'
hoereNaechsteFrage "$vorher"
nachFenster 'Lösungsweg' 'Lösungsweg: ' alt+l
nachFenster 'Schritt für Schritt' 'Schritt 1' alt+s
nachFenster 'Auswertung' 'Aufgaben des Tests' F2
nachFenster 'Fortschritt' 'Fortschritt dialog' F4
beantworteFalsch "$vorher"

kill "$programmPid" 2>/dev/null || true
wait "$programmPid" 2>/dev/null || true
programmPid=''
echo "Orca hat Aufgabe, Urteil, Lösungsweg, Auswertung, Hinweis, Schritte und Aufgabentypen" \
  "gesprochen, und die nächste Aufgabe nach jedem Fenster"

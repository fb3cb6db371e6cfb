#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Installs the Windows program as a pupil would and uses it, in a fresh Wine prefix of its own
# on a virtual X screen: the installer runs silently for the user alone, the
# installed program starts with Qt's windows platform from the installed folder alone (no Qt or
# mingw-w64 on Wine's search path), takes one answer typed at its window and is closed with
# Alt+F4; the answer must then be in the progress store. The silent uninstaller must remove
# the program folder, its Start menu entry and its entry under "Apps", and keep the store. The
# portable zip's program is then started the same way from a folder of its own and must add
# its answer to the same store. An installation for all users into a chosen folder and its
# removal are checked as well. Screenshots of both windows go to <build>/installtest-*.png.
# Usage: scripts/windows/installtest.sh <Windows build folder>
set -euo pipefail
bau=$(realpath "$1")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
setup=$bau/Prozenttrainer-$version-Setup.exe
zip=$bau/Prozenttrainer-$version-portable.zip
for datei in "$setup" "$zip"; do
  if [ ! -f "$datei" ]; then
    echo "Es fehlt $datei; erst scripts/windows/paket.sh ausführen." >&2
    exit 1
  fi
done

arbeit=$(mktemp -d)
export WINEPREFIX=$arbeit/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Nothing of the build's environment: the program must find all it needs in its own folder,
# and draw on the screen, not offscreen.
unset WINEPATH QT_QPA_PLATFORM QT_QPA_FONTDIR QT_PLUGIN_PATH
while IFS= read -r name; do unset "$name"; done < <(compgen -e | grep -E '^(WINE)?QT_' || true)
xserver=
aufraeumen() {
  wineserver -k 2>/dev/null || true
  [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

fehler() {
  echo "Installationstest: $*" >&2
  exit 1
}

# A virtual screen of its own; Xvfb names the display it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>/dev/null &
xserver=$!
for _ in $(seq 50); do
  [ -s "$arbeit/display" ] && break
  sleep 0.1
done
[ -s "$arbeit/display" ] || fehler "Xvfb startet nicht."
DISPLAY=:$(cat "$arbeit/display")
export DISPLAY

wineboot --init >/dev/null 2>&1
wineserver --wait
benutzer=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public \
  -printf '%f\n' | head -n 1)
profil=$WINEPREFIX/drive_c/users/$benutzer
programme=$profil/AppData/Local/Programs/Prozenttrainer
speicher=$profil/AppData/Local/prozenttrainer/fortschritt.sqlite
startmenue="$profil/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Prozenttrainer.lnk"
eintrag='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Prozenttrainer'

# Every program under Wine has an administrator's token (NSIS's UserInfo says "Admin" even
# with RunAsInvoker), so the pupil's way is asked for by /CurrentUser: the mode the installer
# takes by itself when the account is no administrator's.
echo "Installiere still für den Benutzer allein: $(basename "$setup") /S /CurrentUser"
cp "$setup" "$arbeit/setup.exe"
wine "$arbeit/setup.exe" /S /CurrentUser || fehler "Der Installer endete mit $?."
wineserver --wait
[ -f "$programme/prozenttrainer.exe" ] || fehler "Nichts in $programme installiert."
[ ! -e "$WINEPREFIX/drive_c/Program Files/Prozenttrainer" ] ||
  fehler "Ohne Administratorrechte für alle Benutzer installiert."
[ -f "$startmenue" ] || fehler "Kein Eintrag im Startmenü."
grep -qi "^\[$eintrag\]" "$WINEPREFIX/user.reg" || fehler "Kein Eintrag unter HKCU zum Entfernen."

# Starts a program, answers one question with the given number and closes the window.
beantworte() {
  local programm=$1 antwort=$2 bild=$3 fenster='' pid
  (cd "$(dirname "$programm")" && exec wine "$programm") >"$arbeit/programm.log" 2>&1 &
  pid=$!
  for _ in $(seq 120); do
    fenster=$(xdotool search --onlyvisible --name 'Übungsprogramm zur Prozentrechnung' \
      2>/dev/null | head -n 1) && [ -n "$fenster" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  [ -n "$fenster" ] || {
    cat "$arbeit/programm.log" >&2
    fehler "Das Fenster von $(basename "$programm") erscheint nicht."
  }
  # No window manager: the window gets the keyboard by hand, the keys come through XTEST.
  xdotool windowfocus --sync "$fenster"
  sleep 1
  xdotool key Return
  sleep 1
  xdotool type --delay 100 "$antwort"
  xdotool key Return
  sleep 1
  import -window root "$bild"
  xdotool key alt+F4
  for _ in $(seq 60); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "$bild"
    fehler "$(basename "$programm") endet nach Alt+F4 nicht (Bild: $bild)."
  fi
  wait "$pid" || fehler "$(basename "$programm") endete mit $?."
  wineserver --wait
}

gespeichert() {
  sqlite3 "$speicher" \
    "SELECT count(*) FROM frage WHERE instr(daten, CAST('$1' AS BLOB)) > 0" 2>/dev/null || echo 0
}

echo "Starte das installierte Programm und beantworte eine Aufgabe"
beantworte "$programme/prozenttrainer.exe" 4711 "$bau/installtest-installiert.png"
[ -f "$speicher" ] || fehler "Kein Fortschritt in $speicher."
[ "$(gespeichert 4711)" = 1 ] || fehler "Die Antwort 4711 steht nicht im Fortschritt."

echo "Entferne still: uninstall.exe /S"
# The uninstaller runs from a copy of itself in the temporary folder; the wineserver waits
# for it.
wine "$programme/uninstall.exe" /S || fehler "Das Deinstallationsprogramm endete mit $?."
wineserver --wait
[ ! -e "$programme" ] || fehler "$programme ist nach dem Entfernen noch da: $(ls "$programme")"
[ ! -e "$startmenue" ] || fehler "Der Eintrag im Startmenü ist nach dem Entfernen noch da."
! grep -qi "^\[$eintrag\]" "$WINEPREFIX/user.reg" || fehler "Der Eintrag zum Entfernen blieb."
[ "$(gespeichert 4711)" = 1 ] || fehler "Das Entfernen nahm den Fortschritt mit."

# A school's distribution: as administrator, for all users, into a folder of its choice.
echo "Installiere still für alle Benutzer: /S /D=C:\\Schule\\Prozenttrainer"
wine "$arbeit/setup.exe" /S '/D=C:\Schule\Prozenttrainer' || fehler "Der Installer endete mit $?."
wineserver --wait
schule=$WINEPREFIX/drive_c/Schule/Prozenttrainer
alle="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Prozenttrainer.lnk"
[ -f "$schule/prozenttrainer.exe" ] || fehler "Nichts in C:\\Schule\\Prozenttrainer installiert."
[ -f "$alle" ] || fehler "Kein Eintrag im Startmenü aller Benutzer."
grep -qi "^\[$eintrag\]" "$WINEPREFIX/system.reg" || fehler "Kein Eintrag unter HKLM zum Entfernen."
wine "$schule/uninstall.exe" /S || fehler "Das Deinstallationsprogramm endete mit $?."
wineserver --wait
[ ! -e "$schule" ] || fehler "$schule ist nach dem Entfernen noch da."
[ ! -e "$alle" ] || fehler "Der Eintrag im Startmenü aller ist nach dem Entfernen noch da."
! grep -qi "^\[$eintrag\]" "$WINEPREFIX/system.reg" || fehler "Der Eintrag unter HKLM blieb."

echo "Starte das Programm aus dem Zip"
mkdir "$arbeit/stick"
unzip -q "$zip" -d "$arbeit/stick"
beantworte "$arbeit/stick/Prozenttrainer/prozenttrainer.exe" 815 "$bau/installtest-portabel.png"
[ "$(gespeichert 815)" = 1 ] || fehler "Die Antwort des Programms aus dem Zip fehlt im Fortschritt."
[ "$(gespeichert 4711)" = 1 ] || fehler "Die frühere Antwort fehlt im Fortschritt."

echo "Installationstest bestanden: installiert, benutzt, entfernt, Fortschritt behalten; Zip benutzt."

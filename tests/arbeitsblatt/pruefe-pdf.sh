#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Writes a class set of three worksheets and reads the two PDFs back with poppler's tools:
# A4 pages, Liberation Sans embedded once per face, the texts in reading order, every worksheet
# on a page of its own, and no question split across two pages.
set -euo pipefail
programm=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
cd "$arbeit"

fehler() {
  echo "FEHLER: $*" >&2
  exit 1
}

"$programm" --arbeitsblatt klasse.pdf --nummer 4711 --aufgaben 20 --typen pw,gw,ps,ht,schwer \
  --klasse 3 >/dev/null

for pdf in klasse.pdf klasse-loesungen.pdf; do
  pdfinfo "$pdf" | grep -Eq '^Page size: +595(\.[0-9]+)? x 841\.89|^Page size: +595 x 842 pts \(A4\)' \
    || fehler "$pdf ist nicht A4: $(pdfinfo "$pdf" | grep 'Page size')"
  schriften=$(pdffonts "$pdf" | tail -n +3)
  [ -n "$schriften" ] || fehler "$pdf enthält keine Schrift"
  echo "$schriften" | awk '$1 !~ /^LiberationSans(-Bold)?$/ { exit 1 }' \
    || fehler "$pdf enthält fremde Schriften: $schriften"
  echo "$schriften" | awk '{ if ($(NF-4) != "yes") exit 1 }' \
    || fehler "$pdf bettet nicht jede Schrift ein: $schriften"
  [ "$(echo "$schriften" | awk '{print $1}' | sort | uniq -d)" = "" ] \
    || fehler "$pdf bettet eine Schrift mehrfach ein: $schriften"

  seiten=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  titel=0
  for ((seite = 1; seite <= seiten; seite++)); do
    text=$(pdftotext -f "$seite" -l "$seite" "$pdf" -)
    fragen=$(grep -Ec '^[0-9]+\. ' <<<"$text" || true)
    ergebnisse=$(grep -Ec '^Ergebnis: ' <<<"$text" || true)
    [ "$fragen" = "$ergebnisse" ] \
      || fehler "$pdf Seite $seite: $fragen Aufgaben, aber $ergebnisse Ergebniszeilen"
    if [ "$pdf" = klasse-loesungen.pdf ]; then
      hinweise=$(grep -c '^Für Taschenrechnerbenutzer:' <<<"$text" || true)
      [ "$fragen" = "$hinweise" ] \
        || fehler "$pdf Seite $seite: $fragen Aufgaben, aber $hinweise vollständige Lösungswege"
    fi
    erste=$(head -n 1 <<<"$text")
    if [[ $erste == "Prozentrechnung – Arbeitsblatt Nr. "* || $erste == "Lösungen zu Arbeitsblatt Nr. "* ]]; then
      titel=$((titel + 1))
      [ "${erste##* }" = $((4711 + titel - 1)) ] || fehler "$pdf Seite $seite beginnt mit „$erste“"
    fi
    grep -Eq "Arbeitsblatt Nr\. 471[123] – Seite [0-9]+ von [0-9]+$" <<<"$text" \
      || fehler "$pdf Seite $seite ohne Seitenzahl"
  done
  [ "$titel" = 3 ] || fehler "$pdf: $titel Arbeitsblätter beginnen auf einer neuen Seite, nicht 3"

  # All questions in reading order, each worksheet numbered from 1 to 20.
  nummern=$(pdftotext "$pdf" - | tr -d '\f' | grep -Eo '^[0-9]+\. ' | tr -d '. ' | tr '\n' ' ')
  erwartet=$(for _ in 1 2 3; do seq 1 20; done | tr '\n' ' ')
  [ "$nummern" = "$erwartet" ] || fehler "$pdf: Aufgaben in der Reihenfolge $nummern"
done

blatt=$(pdftotext klasse.pdf -)
grep -q '^Prozentrechnung – Arbeitsblatt Nr. 4711$' <<<"$blatt" || fehler "Titel fehlt"
grep -Eq '^Name: _+ Klasse: _+ Datum: _+$' <<<"$blatt" || fehler "Zeile für Name, Klasse, Datum fehlt"
grep -q '^1\. Brannik hat 1 500 € für Hobbies ausgegeben\. Das sind 50 % seines Geldes\.' <<<"$blatt" \
  || fehler "erste Aufgabe von Nr. 4711 fehlt"

loesungen=$(pdftotext klasse-loesungen.pdf -)
grep -q '^Lösungen zu Arbeitsblatt Nr. 4711$' <<<"$loesungen" || fehler "Titel der Lösungen fehlt"
# The question, then at once its result, as the drill shows it after "Richtig wäre: ".
grep -A 2 '^1\. Brannik hat 1 500 €' <<<"$loesungen" | grep -q '^Ergebnis: 3000$' \
  || fehler "Ergebnis der ersten Aufgabe fehlt"
grep -A 1 '^2\. Wie viel sind 4 % von 100 ?$' <<<"$loesungen" | grep -q '^Ergebnis: 4$' \
  || fehler "Ergebnis der zweiten Aufgabe fehlt"
grep -q '^1500 : 0,5 = 3000$' <<<"$loesungen" || fehler "Lösungsweg der ersten Aufgabe fehlt"
echo "Arbeitsblätter und Lösungen in Ordnung"

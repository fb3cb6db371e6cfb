#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Writes class sets of worksheets and reads the PDFs back with poppler's tools: A4 pages,
# Liberation Sans embedded once per face, the texts in reading order, every worksheet on a page
# of its own with its number on every page, no question split across two pages, the results
# table with every result of every sheet, compact sheets on at most two pages, duplex sheets
# with an even number of pages, and a key file with the table alone.
set -euo pipefail
programm=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
cd "$arbeit"

fehler() {
  echo "FEHLER: $*" >&2
  exit 1
}

seitenzahl() {
  pdfinfo "$1" | awk '/^Pages:/ {print $2}'
}

# The text of every page of a PDF in a file of its own, "$pdf.seiten/1" on; pdftotext runs
# once and ends every page with a form feed.
zerlege() {
  local pdf=$1
  rm -rf "$pdf.seiten"
  mkdir "$pdf.seiten"
  pdftotext "$pdf" - | awk -v ziel="$pdf.seiten" -v n="$(seitenzahl "$pdf")" \
    'BEGIN { RS = "\f" } NR <= n { print > (ziel "/" NR) }'
}

seite() {
  cat "$1.seiten/$2"
}

# One line per page: the footer's owner, "Arbeitsblatt 4711", "Lösungen 4711" or
# "Ergebnisse 0", then the page's number and count from "Seite k von n".
seitenplan() {
  local pdf=$1
  zerlege "$pdf"
  pdftotext "$pdf" - | awk -v n="$(seitenzahl "$pdf")" 'BEGIN { RS = "\f" } NR <= n {
      fuss = "ohne Fußzeile"
      m = split($0, zeilen, "\n")
      for (i = 1; i <= m; i++) if (zeilen[i] ~ / – Seite [0-9]+ von [0-9]+$/) fuss = zeilen[i]
      print fuss
    }' |
    sed -E -e 's/^Lösungen zu Arbeitsblatt Nr\. ([0-9]+) – Seite ([0-9]+) von ([0-9]+)$/Lösungen \1 \2 \3/' \
      -e 's/^Arbeitsblatt Nr\. ([0-9]+) – Seite ([0-9]+) von ([0-9]+)$/Arbeitsblatt \1 \2 \3/' \
      -e 's/^Ergebnisse – Seite ([0-9]+) von ([0-9]+)$/Ergebnisse 0 \1 \2/'
}

# Every sheet's pages follow one another, counted 1 to n; with "gerade" n is even and every
# sheet starts on an odd page of the file, a front side.
pruefePlan() {
  local pdf=$1 gerade=$2 vorher="" k=0 art nummer seite von position=0
  while read -r art nummer seite von; do
    position=$((position + 1))
    [[ $art =~ ^(Arbeitsblatt|Lösungen|Ergebnisse)$ ]] || fehler "$pdf Seite $position: Fußzeile fehlt"
    if [ "$art $nummer" != "$vorher" ]; then
      [ "$k" = 0 ] || fehler "$pdf: $vorher endet nach $k Seiten"
      vorher="$art $nummer"
      k=0
      if [ "$gerade" = ja ] && [ $((position % 2)) = 0 ]; then
        fehler "$pdf: $vorher beginnt auf der Rückseite (Seite $position)"
      fi
    fi
    k=$((k + 1))
    [ "$seite" = "$k" ] || fehler "$pdf Seite $position: $vorher zählt $seite statt $k"
    if [ "$seite" = "$von" ]; then
      [ "$gerade" = nein ] || [ $((von % 2)) = 0 ] || fehler "$pdf: $vorher hat $von Seiten"
      k=0
    fi
  done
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

  seitenplan "$pdf" >"$pdf.plan"
  pruefePlan "$pdf" nein <"$pdf.plan"
  titel=0
  seite=0
  while read -r art nummer k _; do
    seite=$((seite + 1))
    text=$(seite "$pdf" "$seite")
    [ "$art" = Ergebnisse ] && continue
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
    if [ "$k" = 1 ]; then
      titel=$((titel + 1))
      [[ $erste == "Prozentrechnung – Arbeitsblatt Nr. $nummer" || $erste == "Lösungen zu Arbeitsblatt Nr. $nummer" ]] \
        || fehler "$pdf Seite $seite beginnt mit „$erste“"
    elif [ "$art" = Arbeitsblatt ]; then
      # A loose page of a pupil's sheet still says whose it is.
      [[ $erste =~ ^"Arbeitsblatt Nr. $nummer – Name: "_+$ ]] \
        || fehler "$pdf Seite $seite beginnt mit „$erste“ statt Nummer und Name"
    fi
  done <"$pdf.plan"
  [ "$titel" = 3 ] || fehler "$pdf: $titel Arbeitsblätter beginnen auf einer neuen Seite, nicht 3"

  # All questions in reading order, each worksheet numbered from 1 to 20.
  nummern=$(pdftotext "$pdf" - | tr -d '\f' | grep -Eo '^[0-9]+\. ' | tr -d '. ' | tr '\n' ' ')
  erwartet=$(for _ in 1 2 3; do seq 1 20; done | tr '\n' ' ')
  [ "$nummern" = "$erwartet" ] || fehler "$pdf: Aufgaben in der Reihenfolge $nummern"
done
[ "$(grep -c '^Ergebnisse' klasse.pdf.plan || true)" = 0 ] || fehler "Ergebnistabelle in den Blättern"
tabelle=$(grep -c '^Ergebnisse' klasse-loesungen.pdf.plan || true)
[ "$tabelle" -ge 1 ] && [ "$tabelle" -le 2 ] || fehler "Ergebnistabelle auf $tabelle Seiten"
[ "$(tail -n "$tabelle" klasse-loesungen.pdf.plan | grep -vc '^Ergebnisse')" = 0 ] \
  || fehler "Ergebnistabelle nicht am Ende der Lösungen"

blatt=$(pdftotext klasse.pdf -)
grep -q '^Prozentrechnung – Arbeitsblatt Nr. 4711$' <<<"$blatt" || fehler "Titel fehlt"
grep -Eq '^Name: _+ Klasse: _+ Datum: _+ Punkte: _+ / 20$' <<<"$blatt" \
  || fehler "Zeile für Name, Klasse, Datum und Punkte fehlt"
grep -q '^1\. Brannik hat 1 500 € für Hobbies ausgegeben\. Das sind 50 % seines Geldes\.' <<<"$blatt" \
  || fehler "erste Aufgabe von Nr. 4711 fehlt"

loesungen=$(pdftotext klasse-loesungen.pdf -)
grep -q '^Lösungen zu Arbeitsblatt Nr. 4711$' <<<"$loesungen" || fehler "Titel der Lösungen fehlt"
# The question, then at once its result, written as the question asks for it.
grep -A 2 '^1\. Brannik hat 1 500 €' <<<"$loesungen" | grep -q '^Ergebnis: 3 000 €$' \
  || fehler "Ergebnis der ersten Aufgabe fehlt"
grep -A 1 '^2\. Wie viel sind 4 % von 100 ?$' <<<"$loesungen" | grep -q '^Ergebnis: 4$' \
  || fehler "Ergebnis der zweiten Aufgabe fehlt"
grep -q '^1500 : 0,5 = 3000$' <<<"$loesungen" || fehler "Lösungsweg der ersten Aufgabe fehlt"

# The table holds a row for every sheet, and along it the results of the sheet's key, in order
# and with their units. Blanks are left aside: the table's columns space them as they please.
seiten=$(seitenzahl klasse-loesungen.pdf)
tabellenText=$(pdftotext -layout -f $((seiten - tabelle + 1)) -l "$seiten" klasse-loesungen.pdf -)
grep -q '^Ergebnisse der Arbeitsblätter Nr. 4711 bis 4713$' <<<"$tabellenText" \
  || fehler "Titel der Ergebnistabelle fehlt"
for nummer in 4711 4712 4713; do
  ergebnisse=$(awk -v n="$nummer" '$1 == "Lösungen" && $2 == n {print NR}' klasse-loesungen.pdf.plan |
    while read -r s; do seite klasse-loesungen.pdf "$s"; done | sed -n 's/^Ergebnis: //p')
  [ "$(wc -l <<<"$ergebnisse")" = 20 ] || fehler "Lösungen zu Nr. $nummer ohne 20 Ergebnisse"
  soll=$(tr -d ' \n' <<<"$ergebnisse")
  [[ $soll == *€* && $soll == *%* ]] || fehler "Ergebnisse von Nr. $nummer ohne Einheiten: $soll"
  ist=$(grep -E "^ *$nummer " <<<"$tabellenText" | sed -E "s/^ *$nummer //" | tr -d ' \n')
  [ "$ist" = "$soll" ] || fehler "Ergebnistabelle, Nr. $nummer: „$ist“ statt „$soll“"
done

# Compact: 20 questions of every kind on at most two pages, over many test numbers, each sheet
# with all of its questions.
for erste in 1 500000; do
  "$programm" --arbeitsblatt kompakt.pdf --nummer "$erste" --aufgaben 20 --klasse 60 \
    --typen pw,gw,ps,ht,schwer --kompakt --ersetzen >/dev/null
  [ "$(seitenzahl kompakt.pdf)" -le 120 ] || fehler "kompakt ab $erste: $(seitenzahl kompakt.pdf) Seiten"
  seitenplan kompakt.pdf >kompakt.plan
  pruefePlan kompakt.pdf nein <kompakt.plan
  [ "$(grep -c ' 1 [0-9]*$' kompakt.plan)" = 60 ] || fehler "kompakt ab $erste: nicht 60 Blätter"
  zuLang=$(awk '$4 > 2 {print $2}' kompakt.plan | sort -u | tr '\n' ' ')
  [ -z "$zuLang" ] || fehler "kompakt: mehr als zwei Seiten für Nr. $zuLang"
  fragen=$(cat kompakt.pdf.seiten/* | grep -Ec '^[0-9]+\. ' || true)
  [ "$fragen" = 1200 ] || fehler "kompakt ab $erste: $fragen Aufgaben statt 1200"
done

# Duplex: twelve questions take three pages; every sheet and every key gets a fourth, and the
# results table still starts on a front side.
"$programm" --arbeitsblatt einseitig.pdf --nummer 4711 --aufgaben 12 --klasse 4 >/dev/null
seitenplan einseitig.pdf >einseitig.plan
grep -q ' 3 3$' einseitig.plan || fehler "einseitig: kein Blatt mit drei Seiten"
"$programm" --arbeitsblatt doppelt.pdf --nummer 4711 --aufgaben 12 --klasse 4 --beidseitig >/dev/null
for pdf in doppelt.pdf doppelt-loesungen.pdf; do
  seitenplan "$pdf" >"$pdf.plan"
  pruefePlan "$pdf" ja <"$pdf.plan"
done
[ $(($(seitenzahl doppelt.pdf) % 2)) = 0 ] || fehler "beidseitig: ungerade Seitenzahl"

# With --nur-ergebnisse the key file is the results table alone, the same as at the end of the
# full key file.
"$programm" --arbeitsblatt nur.pdf --nummer 4711 --aufgaben 20 --typen pw,gw,ps,ht,schwer \
  --klasse 3 --nur-ergebnisse >/dev/null
seitenplan nur-loesungen.pdf >nur.plan
[ "$(grep -vc '^Ergebnisse' nur.plan)" = 0 ] || fehler "nur Ergebnisse: auch andere Seiten"
[ "$(wc -l <nur.plan)" = "$tabelle" ] || fehler "nur Ergebnisse: $(wc -l <nur.plan) Seiten"
[ "$(pdftotext -layout nur-loesungen.pdf -)" = "$tabellenText" ] \
  || fehler "nur Ergebnisse: die Tabelle weicht ab"
cmp -s nur.pdf klasse.pdf || [ "$(pdftotext nur.pdf -)" = "$blatt" ] \
  || fehler "nur Ergebnisse: die Blätter weichen ab"
echo "Arbeitsblätter, Lösungen und Ergebnistabelle in Ordnung"

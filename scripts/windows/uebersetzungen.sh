#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Qt's own translations of its dialogs and buttons, for every language Debian's qttranslations
# source package has, compiled by Debian's lrelease of the same Qt version into a folder; the
# program shows German ones, and those of the user's language where Qt has them, as on Linux.
# Usage: scripts/windows/uebersetzungen.sh <qt6-translations .dsc> <work folder> <folder>
set -euo pipefail
dsc=$1 arbeit=$2 ziel=$3

rm -rf "$arbeit"
mkdir -p "$arbeit" "$ziel"
dpkg-source -q -x "$dsc" "$arbeit/quelle" >/dev/null 2>&1
for ts in "$arbeit"/quelle/translations/qtbase_*.ts; do
  /usr/lib/qt6/bin/lrelease -silent "$ts" -qm "$ziel/$(basename "${ts%.ts}").qm"
done
rm -rf "$arbeit"

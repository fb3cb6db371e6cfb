#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Debian's own checker on the package that paket-deb built: no error and no warning.
# Usage: pruefe-lintian.sh <directory with the .deb>
set -euo pipefail

command -v lintian >/dev/null || { echo "FEHLER: lintian fehlt (Debian-Paket lintian)" >&2; exit 1; }
pakete=("$1"/prozenttrainer_*.deb)
[ -f "${pakete[0]}" ] || { echo "FEHLER: kein prozenttrainer_*.deb in $1" >&2; exit 1; }
echo "lintian $(lintian --version | awk '{print $NF}') prüft ${pakete[0]}"
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${pakete[0]}"

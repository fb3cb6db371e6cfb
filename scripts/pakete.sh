#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Installs the Debian packages that are missing, and only those.
# Usage: scripts/pakete.sh <package>...
set -euo pipefail

fehlend=()
for paket in "$@"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$paket" 2>/dev/null | grep -qx installed; then
    fehlend+=("$paket")
  fi
done
[ ${#fehlend[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Es fehlen Debian-Pakete. Bitte als root ausführen:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${fehlend[*]}" >&2
  exit 1
fi
echo "Installiere: ${fehlend[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${fehlend[@]}"

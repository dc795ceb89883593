#!/bin/sh
# Installs what building and testing ZOR needs (Debian packages) when it is
# missing, and any further packages named as arguments.  A minimal Debian
# lacks most of them; each is listed here or by the script that needs it.
# Needs root (or sudo) only when something has to be installed.
set -eu
PACCHETTI="g++ cmake ninja-build pkg-config libfmt-dev libzip-dev libgtest-dev zip unzip librsvg2-bin $*"
MANCANTI=""
for p in $PACCHETTI; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || MANCANTI="$MANCANTI $p"
done
[ -z "$MANCANTI" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installo:$MANCANTI"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# One line per package fetched and set up, so that a long install shows
# that it is moving.
STATO=$(mktemp)
{ $SUDO apt-get install -y -q --no-install-recommends $MANCANTI; echo $? >"$STATO"; } \
  | grep --line-buffered -E '^(Get|Setting up)' || true
ESITO=$(cat "$STATO")
rm -f "$STATO"
[ "$ESITO" = 0 ] || { echo "prepara.sh: apt-get install non riuscito ($ESITO)" >&2; exit 1; }

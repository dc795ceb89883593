#!/bin/sh
# Installs what building and testing ZOR needs (Debian packages) when it is
# missing.  Needs root (or sudo) only when something has to be installed.
set -eu
PACCHETTI="g++ cmake ninja-build pkg-config libfmt-dev libzip-dev libgtest-dev zip unzip $*"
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
$SUDO apt-get install -y -qq --no-install-recommends $MANCANTI

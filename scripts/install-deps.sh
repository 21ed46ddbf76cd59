#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libpoppler-qt6-dev poppler-utils libqpdf-dev qpdf libcairo2-dev
  libcurl4-openssl-dev libarchive-dev libssl-dev openssl
  libnss3-dev libnss3-tools python3 python3-pyftpdlib
  libjpeg62-turbo-dev zlib1g-dev
  libcups2-dev cups printer-driver-cups-pdf
  unixodbc odbc-mariadb mariadb-server mariadb-client
  fonts-dejavu-core fonts-liberation
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

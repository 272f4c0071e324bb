#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, what a fresh Debian 12 machine lacks to build, run and test
# Rinkbook. Does nothing when everything is there already.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 libgl-dev
  libbenchmark-dev
  xvfb xauth imagemagick poppler-utils fonts-dejavu-core
  clang libclang-rt-14-dev
  libtomlplusplus-dev ccache
  valgrind
  zlib1g-dev  # test_download_safety makes its gzip bomb
  clang-format clang-tidy
  libqt6sql6-sqlite libsqlite3-dev qt6-charts-dev  # the season history: Qt's driver, SQLite's API
  libqt6opengl6-dev  # Qt Charts' CMake package needs the OpenGL one, which qt6-charts-dev does not pull in
  fonts-liberation2
  chromium-headless-shell python3-html5lib
  openssl mawk file time
  desktop-file-utils appstream lintian dpkg-dev bash-completion man-db
  # The weekly routine: WebDAV and SFTP through libcurl, the desktop notification over D-Bus, and
  # the real servers of its tests (lighttpd's WebDAV over https, sshd, a session bus with a
  # stand-in notification service); systemd-analyze checks the timer's unit files.
  lighttpd lighttpd-mod-webdav lighttpd-mod-openssl openssh-server openssh-client
  dbus python3-dbus python3-gi systemd
  curl util-linux  # the tests' own requests to the WebDAV server; unshare, for a full disk of their own
  qtkeychain-qt6-dev libcurl4-openssl-dev  # the keyring (QtKeychain), SMTP (libcurl)
  python3-aiosmtpd dbus gnome-keyring libsecret-tools  # the mail tests' server, a real keyring
  locales  # localedef makes the decimal-comma locales of test_locales
  at-spi2-core python3-pyatspi dbus  # test_accessibility: the screen readers' bus and its tree
  cups-daemon cups-client cups-ipp-utils cups-core-drivers  # test_printing: a cupsd of its own, lpadmin, lpstat, ipptool, gziptoany
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

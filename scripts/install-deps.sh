#!/usr/bin/env bash
# Installs what the build and the tests need. Safe to run twice.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache clang-format
  qt6-base-dev libqt6sql6-sqlite
  # Qt's own texts (standard buttons, file dialog, context menus) in Russian.
  qt6-translations-l10n
  libsqlite3-dev sqlite3 libzip-dev zlib1g-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev
  libreoffice-calc-nogui poppler-utils
  # The user manual: made by pandoc, printed by the office suite's writer for
  # its contents' page numbers and in its test.
  pandoc libreoffice-writer-nogui
  # Reads our DXF files back as another program would.
  python3-ezdxf
  # Fonts of Calibri's and Arial's metrics: the spreadsheet program sizes
  # columns and text by them as the workbooks expect.
  fonts-crosextra-carlito fonts-liberation
  # A real X server and window manager: window places are checked framed.
  xvfb xauth openbox
  # Access lists set and read as a user does: a save keeps a file's list.
  acl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

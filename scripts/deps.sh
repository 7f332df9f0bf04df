#!/usr/bin/env bash
# Installs the Debian packages Velkor needs to build, test and run.
# As root it installs what is missing; otherwise it prints the command.
set -euo pipefail

PACKAGES=(
  cmake g++ make clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl1-mesa-dev fonts-dejavu-core
  xvfb xauth xdotool x11-utils
  desktop-file-utils appstream shared-mime-info dpkg-dev python3 groff-base
  lintian  # tests only: judges the Debian package
  qt6-svg-dev  # tests only: renders SVG images back
  # The web page: the WebAssembly toolchain (its optimiser needs acorn),
  # node for bundling and its tests, and the browser the tests drive.
  emscripten node-acorn nodejs chromium
)
# npm comes with some builds of nodejs; Debian packages it apart.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "Velkor needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

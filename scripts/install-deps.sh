#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Safe to run again.
set -euo pipefail
PKGS=(
  g++ cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev libqt6widgets6 libqt6printsupport6 libgl-dev qt6-translations-l10n
  libhidapi-dev libudev-dev libcjson-dev unixodbc-dev
  fonts-liberation fonts-wqy-microhei
  clang libclang-rt-14-dev
  iputils-ping
  xvfb openbox imagemagick x11-utils xdotool
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The udev rule that gives the desktop user access to the processor's hidraw node.
rule_src="$(dirname "$0")/../platform/devices/70-tavro-dsp.rules"
rule_dst=/etc/udev/rules.d/70-tavro-dsp.rules
if [ -d /etc/udev/rules.d ] && ! cmp -s "$rule_src" "$rule_dst" 2>/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO install -m 0644 "$rule_src" "$rule_dst" || echo "note: could not install $rule_dst"
fi

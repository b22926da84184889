# Shared by scripts/play and scripts/test: installs missing Debian packages, configures and builds.
# shellcheck shell=bash

LANEFIRE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

lanefire_missing_packages() {
  local pkgs=() missing=() p
  while read -r p; do
    p=${p%%#*}; p=${p//[[:space:]]/}
    [ -n "$p" ] && pkgs+=("$p")
  done <"$LANEFIRE_ROOT/scripts/packages.txt"
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

lanefire_install_packages() {
  local missing
  missing=$(lanefire_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Lanefire needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2 || true
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >&2
}

# lanefire_build PRESET [targets...]
lanefire_build() {
  local preset=$1; shift
  cmake --preset "$preset" -S "$LANEFIRE_ROOT" >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}

lanefire_jobs() { nproc 2>/dev/null || echo 2; }

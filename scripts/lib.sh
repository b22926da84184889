# Shared by scripts/play, scripts/test and scripts/fuzz: installs missing Debian packages, configures
# and builds quietly.
# shellcheck shell=bash

LANEFIRE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# lanefire_missing_packages [LIST]: the packages of scripts/packages.txt (or LIST) not installed yet.
lanefire_missing_packages() {
  local list=${1:-$LANEFIRE_ROOT/scripts/packages.txt} pkgs=() missing=() p
  while read -r p; do
    p=${p%%#*}; p=${p//[[:space:]]/}
    [ -n "$p" ] && pkgs+=("$p")
  done <"$list"
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# lanefire_install_packages [LIST]
lanefire_install_packages() {
  local missing
  missing=$(lanefire_missing_packages "$@")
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

# lanefire_build PRESET [targets...]: configures and builds without chatter. Says one line when
# something is rebuilt (with a running count on a terminal); shows the build's output only when it
# fails, and then returns non-zero. The whole output stays in build/PRESET-build.log.
lanefire_build() {
  local -
  set -o pipefail
  local preset=$1; shift
  local log=$LANEFIRE_ROOT/build/$preset-build.log
  mkdir -p "$LANEFIRE_ROOT/build"
  if ! cmake --preset "$preset" -S "$LANEFIRE_ROOT" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Configuring the $preset build failed (above; also in $log)." >&2
    return 1
  fi
  : >"$log"
  if cmake --build --preset "$preset" ${1:+--target "$@"} 2>&1 | _lanefire_watch_build "$preset" "$log"; then
    return 0
  fi
  # What failed, without ninja's progress lines.
  grep -Ev '^\[[0-9]+/[0-9]+\] ' "$log" >&2
  echo "The $preset build failed (above; the whole output is in $log)." >&2
  return 1
}

# Keeps the build's output in the log and says once that a real build is under way.
_lanefire_watch_build() {
  local preset=$1 log=$2 line said=0 tty=0
  [ -t 2 ] && tty=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
      \[*\]\ Building* | \[*\]\ Linking*)
        if [ "$tty" = 1 ]; then
          printf '\rBuilding Lanefire (%s)... %s]' "$preset" "${line%%]*}" >&2
        elif [ "$said" = 0 ]; then
          echo "Building Lanefire ($preset)..." >&2
        fi
        said=1
        ;;
    esac
  done
  if [ "$said" = 1 ] && [ "$tty" = 1 ]; then echo >&2; fi
  return 0
}

lanefire_jobs() { nproc 2>/dev/null || echo 2; }

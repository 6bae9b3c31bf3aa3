#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs missing Debian packages,
# configures the build tree once and brings it up to date.
# Source it; it leaves the build folder in QZ7_BUILD.
set -euo pipefail

QZ7_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QZ7_BUILD=${QZ7_BUILD:-$QZ7_ROOT/build}

install_missing_packages() {
    local wanted missing
    wanted=$(grep -v '^\s*#' "$QZ7_ROOT/tools/packages.txt" | tr -s ' \n' ' ')
    # shellcheck disable=SC2086
    # dpkg-query fails for packages it has never heard of; those count as missing.
    missing=$({ dpkg-query -W -f='${Package} ${db:Status-Status}\n' $wanted 2>/dev/null || true; } |
              awk '$2 == "installed" { print $1 }' |
              sort | comm -13 - <(printf '%s\n' $wanted | sort))
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: $missing"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() {
    if [ ! -f "$QZ7_BUILD/build.ninja" ]; then
        # QZ7_CONFIGURE_ARGS: further options for a new tree (the CI's).
        # shellcheck disable=SC2086
        cmake -S "$QZ7_ROOT" -B "$QZ7_BUILD" -G Ninja ${QZ7_CONFIGURE_ARGS:-} "$@"
    fi
    cmake --build "$QZ7_BUILD"
}

install_missing_packages
configure_and_build

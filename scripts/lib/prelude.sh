# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What every script of the project starts with: strict mode, the project's root as the current
# folder (so that every path a script names, and every path given to it, is from there), and the
# libraries beside this one: apt and the package lists, the reproducible build's environment, the
# version, and the build roots with the scripts' cache; and last_lines, for a script that runs
# another.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/lib/apt.sh
source scripts/lib/reproducible.sh
source scripts/lib/version.sh
source scripts/lib/build-root.sh

# The last N lines of what another script prints (its artefacts' paths), all of which it shows
# as it goes: on the standard error, as it is (a reopened /dev/stderr would write over a log file
# from its start).
last_lines() {
    tee >(cat >&2) | tail -n "$1"
}

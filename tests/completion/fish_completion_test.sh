#!/usr/bin/env bash
# Loads kelvane-cli's fish completion, as "kelvane-cli completion fish" made it at build time,
# into fish and checks what it offers for command lines against the built kelvane-cli with
# simulated loggers: the help's commands and each command's options, files of the right kind,
# the shells, and the simulated loggers after --device.
#   fish_completion_test.sh KELVANE_CLI COMPLETION_SCRIPT
set -euo pipefail
# shellcheck source=tests/completion/completion_checks.sh
source "$(dirname "$(realpath "$0")")/completion_checks.sh"

cli=$(realpath "$1")
script=$(realpath "$2")
command -v fish >/dev/null || {
    echo "fish is not installed" >&2
    exit 1
}

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
touch "$fixture/plan.ftpl" "$fixture/runs.csv" "$fixture/notes.txt"
mkdir "$fixture/sub"

# What fish offers at the end of LINE, one per line, sorted, without descriptions.
offers() {
    (cd "$fixture" && PATH="$(dirname "$cli"):$PATH" fish -N -c "source '$script'; complete -C'$1'") |
        cut -f1 | LC_ALL=C sort
}

# command line | everything offered, in any order
exact=(
    "kelvane-cli completion |bash fish zsh"
    "kelvane-cli help comp|completion"
    "kelvane-cli write |plan.ftpl sub/"
    "kelvane-cli provision plan.ftpl --log |runs.csv sub/"
    "kelvane-cli read --output=|--output=plan.ftpl --output=sub/"
    "kelvane-cli --simulate=2 read --device |SIM0001 SIM0002 sim-hid-0 sim-hid-1"
    "kelvane-cli --simulate 2 restore -d SIM|SIM0001 SIM0002"
)
check_exact "${exact[@]}"

check_help_words "$cli"
finish "fish completion"

#!/usr/bin/env bash
# Loads kelvane-cli's zsh completion, as "kelvane-cli completion zsh" made it at build time, into
# an interactive zsh and checks what it offers for command lines against the built kelvane-cli
# with simulated loggers: the help's commands and each command's options, options that exclude
# each other, files of the right kind, the shells, and the simulated loggers after --device.
#   zsh_completion_test.sh KELVANE_CLI COMPLETION_SCRIPT
set -euo pipefail
# shellcheck source=tests/completion/completion_checks.sh
source "$(dirname "$(realpath "$0")")/completion_checks.sh"

cli=$(realpath "$1")
script=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
command -v zsh >/dev/null || {
    echo "zsh is not installed" >&2
    exit 1
}

# zsh finds a completion by its file's name in a folder on its fpath.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/completions" "$fixture/files" "$fixture/files/sub"
cp "$script" "$fixture/completions/_kelvane-cli"
touch "$fixture/files/plan.ftpl" "$fixture/files/runs.csv" "$fixture/files/notes.txt"

offers() {
    (cd "$fixture/files" &&
        PATH="$(dirname "$cli"):$PATH" zsh -f "$here/zsh_offers.zsh" "$fixture/completions" "$1")
}

# command line | everything offered, in any order
exact=(
    "kelvane-cli re|read regenerate-pdf restore"
    "kelvane-cli --json re|read regenerate-pdf restore"
    "kelvane-cli help w|write"
    "kelvane-cli completion |bash fish zsh"
    "kelvane-cli write |plan.ftpl sub"
    "kelvane-cli provision plan.ftpl --log |runs.csv sub"
    "kelvane-cli provision plan.ftpl --log=|runs.csv sub"
    "kelvane-cli read --output |plan.ftpl sub"
    "kelvane-cli write --pdf-password-file |- notes.txt plan.ftpl runs.csv sub"
    "kelvane-cli --simulate=2 read --device |SIM0001 SIM0002 sim-hid-0 sim-hid-1"
    "kelvane-cli --simulate 2 write plan.ftpl --device SIM|SIM0001 SIM0002"
    "kelvane-cli --simulate=2 restore -d sim-hid-|sim-hid-0 sim-hid-1"
)
check_exact "${exact[@]}"

# command line | offered among others | never offered
partial=(
    "kelvane-cli write --all --|--no-verify --pdf-password-file --json|--device --all"
    "kelvane-cli write --device SIM0001 --|--no-verify --clear-pdf-password|--all --device"
    "kelvane-cli write --clear-pdf-password --|--no-verify|--pdf-password-file --clear-pdf-password"
    "kelvane-cli restore -y -|-d --device|-y --yes"
    "kelvane-cli -v --|--json --simulate|--verbose"
)
check_partial "${partial[@]}"

check_help_words "$cli"
finish "zsh completion"

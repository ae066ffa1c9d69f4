#!/usr/bin/env bash
# Loads kelvane-cli's zsh completion, as "kelvane-cli completion zsh" made it at build time, into
# an interactive zsh and checks what it offers for command lines against the built kelvane-cli
# with simulated loggers: the help's commands and each command's options, options that exclude
# each other, files of the right kind, the shells, and the simulated loggers after --device.
#   zsh_completion_test.sh KELVANE_CLI COMPLETION_SCRIPT
set -euo pipefail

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

words() {
    tr '\n' ' ' <<<"$1" | sed 's/ $//'
}

failures=0
fail() {
    echo "FAIL: \"$1\": $2" >&2
    failures=$((failures + 1))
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
for row in "${exact[@]}"; do
    line=${row%%|*}
    want=$(tr ' ' '\n' <<<"${row#*|}" | sed '/^$/d' | LC_ALL=C sort)
    got=$(offers "$line")
    [ "$got" = "$want" ] || fail "$line" "offered [$(words "$got")], expected [$(words "$want")]"
done

# command line | offered among others | never offered
partial=(
    "kelvane-cli write --all --|--no-verify --pdf-password-file --json|--device --all"
    "kelvane-cli write --device SIM0001 --|--no-verify --clear-pdf-password|--all --device"
    "kelvane-cli write --clear-pdf-password --|--no-verify|--pdf-password-file --clear-pdf-password"
    "kelvane-cli restore -y -|-d --device|-y --yes"
    "kelvane-cli -v --|--json --simulate|--verbose"
)
for row in "${partial[@]}"; do
    IFS='|' read -r line present absent <<<"$row"
    got=$(offers "$line")
    for word in $present; do
        grep -qx -- "$word" <<<"$got" || fail "$line" "does not offer $word"
    done
    for word in $absent; do
        ! grep -qx -- "$word" <<<"$got" || fail "$line" "offers $word"
    done
done

# Exactly the help's commands, and for each command exactly the options its help lists.
help_commands=$("$here/help_words" "$cli")
got=$(offers "kelvane-cli ")
[ "$got" = "$help_commands" ] ||
    fail "kelvane-cli " "offers [$(words "$got")], the help lists [$(words "$help_commands")]"
for command in $help_commands; do
    [ "$command" != help ] || continue
    options=$("$here/help_words" "$cli" "$command")
    got=$(offers "kelvane-cli $command -")
    [ "$got" = "$options" ] ||
        fail "kelvane-cli $command -" "offers [$(words "$got")], the help lists [$(words "$options")]"
done

[ "$failures" -eq 0 ] || exit 1
echo "zsh completion: all command lines complete as expected"

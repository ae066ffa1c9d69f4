#!/usr/bin/env bash
# Loads kelvane-cli's fish completion, as "kelvane-cli completion fish" made it at build time,
# into fish and checks what it offers for command lines against the built kelvane-cli with
# simulated loggers: the help's commands and each command's options, files of the right kind,
# the shells, and the simulated loggers after --device.
#   fish_completion_test.sh KELVANE_CLI COMPLETION_SCRIPT
set -euo pipefail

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
    "kelvane-cli completion |bash fish zsh"
    "kelvane-cli help comp|completion"
    "kelvane-cli write |plan.ftpl sub/"
    "kelvane-cli provision plan.ftpl --log |runs.csv sub/"
    "kelvane-cli read --output=|--output=plan.ftpl --output=sub/"
    "kelvane-cli --simulate=2 read --device |SIM0001 SIM0002 sim-hid-0 sim-hid-1"
    "kelvane-cli --simulate 2 restore -d SIM|SIM0001 SIM0002"
)
for row in "${exact[@]}"; do
    line=${row%%|*}
    want=$(tr ' ' '\n' <<<"${row#*|}" | sed '/^$/d' | LC_ALL=C sort)
    got=$(offers "$line")
    [ "$got" = "$want" ] || fail "$line" "offered [$(words "$got")], expected [$(words "$want")]"
done

# Exactly the help's commands, and for each command exactly the options its help lists.
help_words=$(dirname "$(realpath "$0")")/help_words
help_commands=$("$help_words" "$cli")
got=$(offers "kelvane-cli ")
[ "$got" = "$help_commands" ] ||
    fail "kelvane-cli " "offers [$(words "$got")], the help lists [$(words "$help_commands")]"
for command in $help_commands; do
    [ "$command" != help ] || continue
    options=$("$help_words" "$cli" "$command")
    got=$(offers "kelvane-cli $command -")
    [ "$got" = "$options" ] ||
        fail "kelvane-cli $command -" "offers [$(words "$got")], the help lists [$(words "$options")]"
done

[ "$failures" -eq 0 ] || exit 1
echo "fish completion: all command lines complete as expected"

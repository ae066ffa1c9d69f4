# shellcheck shell=bash
# The checks the shell completion tests share, sourced by them. Each test defines
# offers LINE, which prints what its shell offers at the end of LINE, one a line, sorted.

# Lines as one line of words, for a message.
words() {
    tr '\n' ' ' <<<"$1" | sed 's/ $//'
}

failures=0
fail() {
    echo "FAIL: \"$1\": $2" >&2
    failures=$((failures + 1))
}

# Rows "command line|everything offered, in any order".
check_exact() {
    local row line want got
    for row in "$@"; do
        line=${row%%|*}
        want=$(tr ' ' '\n' <<<"${row#*|}" | sed '/^$/d' | LC_ALL=C sort)
        got=$(offers "$line")
        [ "$got" = "$want" ] || fail "$line" "offered [$(words "$got")], expected [$(words "$want")]"
    done
}

# Rows "command line|offered among others|never offered".
check_partial() {
    local row line present absent got word
    for row in "$@"; do
        IFS='|' read -r line present absent <<<"$row"
        got=$(offers "$line")
        for word in $present; do
            grep -qx -- "$word" <<<"$got" || fail "$line" "does not offer $word"
        done
        for word in $absent; do
            ! grep -qx -- "$word" <<<"$got" || fail "$line" "offers $word"
        done
    done
}

# The completion knows exactly the tool's commands, and for each command exactly the options its
# help lists (its own and the global ones), so that a command or option added to the tool and
# not to the completion, or the other way round, fails here.
check_help_words() {
    local cli=$1 help_words help_commands command options got
    help_words=$(dirname "${BASH_SOURCE[0]}")/help_words
    help_commands=$("$help_words" "$cli")
    [ -n "$help_commands" ] || fail "kelvane-cli help" "lists no commands"
    got=$(offers "kelvane-cli ")
    [ "$got" = "$help_commands" ] ||
        fail "kelvane-cli " "offers [$(words "$got")], the help lists [$(words "$help_commands")]"
    for command in $help_commands; do
        [ "$command" != help ] || continue
        options=$("$help_words" "$cli" "$command")
        [ -n "$options" ] || fail "kelvane-cli help $command" "lists no options"
        got=$(offers "kelvane-cli $command -")
        [ "$got" = "$options" ] ||
            fail "kelvane-cli $command -" "offers [$(words "$got")], the help lists [$(words "$options")]"
    done
}

# Exits with the verdict: 1 when any check failed.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1: all command lines complete as expected"
}

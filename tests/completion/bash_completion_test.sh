#!/usr/bin/env bash
# Loads kelvane-cli's bash completion, as "kelvane-cli completion bash" made it at build time, the
# way bash-completion does and checks what it offers for command lines, as bash would split them
# into COMP_WORDS, against the built kelvane-cli with simulated loggers.
#   bash_completion_test.sh KELVANE_CLI COMPLETION_SCRIPT [BASH_COMPLETION]
set -euo pipefail
# shellcheck source=tests/completion/completion_checks.sh
source "$(dirname "$(realpath "$0")")/completion_checks.sh"

cli=$(realpath "$1")
script=$(realpath "$2")
framework=${3:-/usr/share/bash-completion/bash_completion}
[ -f "$framework" ] || {
    echo "bash-completion is not installed ($framework)" >&2
    exit 1
}

# A folder with a template, a run log, another file and a subfolder, where the files are
# completed.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
touch "$fixture/plan.ftpl" "$fixture/runs.csv" "$fixture/notes.txt"
mkdir "$fixture/sub"

# What the completion offers at the end of LINE, one per line, sorted. The line is split into
# words at spaces and, as bash's COMP_WORDBREAKS does, around "=". The first word is the CLI.
offers() (
    local line=$1
    local -a words=()
    local token
    local -a tokens
    read -ra tokens <<<"$line"
    for token in "${tokens[@]}"; do
        if [[ $token == *=* ]]; then
            words+=("${token%%=*}" "=" "${token#*=}")
        else
            words+=("$token")
        fi
    done
    # A line that ends in a space completes an empty word.
    [[ $line != *" " ]] || words+=("")
    words[0]=$cli
    cd "$fixture"
    set +euo pipefail
    # shellcheck source=/dev/null
    source "$framework"
    # shellcheck source=/dev/null
    source "$script"
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE="$cli ${line#* }"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kelvane_cli kelvane-cli "${words[-1]}" "${words[-2]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort
)

# exact | command line | everything offered, in any order
exact=(
    "kelvane-cli |list read write provision regenerate-pdf restore mode2 doctor audit completion help"
    "kelvane-cli audit |list show export verify"
    "kelvane-cli audit e|export"
    "kelvane-cli audit show |"
    "kelvane-cli audit list --since |"
    "kelvane-cli audit export --csv |runs.csv sub"
    "kelvane-cli audit list --audit-db n|notes.txt"
    "kelvane-cli completion |bash zsh fish"
    "kelvane-cli completion z|zsh"
    "kelvane-cli completion bash |"
    "kelvane-cli help c|completion"
    "kelvane-cli re|read regenerate-pdf restore"
    "kelvane-cli --json re|read regenerate-pdf restore"
    "kelvane-cli help w|write"
    "kelvane-cli write |plan.ftpl sub"
    "kelvane-cli write plan.ftpl |"
    "kelvane-cli provision plan.ftpl --log |runs.csv sub"
    "kelvane-cli provision plan.ftpl --log=|runs.csv sub"
    "kelvane-cli read --output |plan.ftpl sub"
    "kelvane-cli read -o p|plan.ftpl"
    "kelvane-cli write --pdf-password-file |- notes.txt plan.ftpl runs.csv sub"
    "kelvane-cli provision plan.ftpl --pdf-password-file n|notes.txt"
    "kelvane-cli provision plan.ftpl --count |"
    "kelvane-cli --simulate=2 read --device |SIM0001 SIM0002 sim-hid-0 sim-hid-1"
    "kelvane-cli --simulate 2 write plan.ftpl --device SIM|SIM0001 SIM0002"
    "kelvane-cli --simulate=2 restore --device=sim-hid-1|sim-hid-1"
    "kelvane-cli --simulate -d |sim-hid-0 SIM0001"
)
check_exact "${exact[@]}"

# command line | offered among others | never offered
partial=(
    "kelvane-cli read --|--device --output --show-password --no-password --simulate --json --help|--all --log --yes"
    "kelvane-cli write --|--device --all --no-verify --pdf-password-file --clear-pdf-password --progress --arrive-every|--show-password --log --no-password"
    "kelvane-cli provision plan.ftpl --|--log --count --pdf-password-file --clear-pdf-password --verbose|--device --all --yes"
    "kelvane-cli restore -|-d --device -y --yes -V --version|--all --output"
    "kelvane-cli --simulate=2 list --|--json --simulate --help-all|--device --yes --log"
    "kelvane-cli audit list --|--device --since --until --operator --csv --force --audit-db|--all --yes --log"
    "kelvane-cli --|--simulate --json --verbose --progress --arrive-every --help --help-all --version|--device --all"
)
check_partial "${partial[@]}"

check_help_words "$cli"
finish "bash completion"

# bash completion for kelvane-cli                                  -*- shell-script -*-
# Completes the commands, the global options and each command's own options, template files
# (*.ftpl) where a template goes, run logs (*.csv) after --log, and the loggers' device paths
# and device IDs after --device, as "kelvane-cli list" prints them. When the command line holds
# --simulate, the list is asked of the same simulated loggers.

_kelvane_cli_commands="list read write provision regenerate-pdf restore mode2 doctor help"
_kelvane_cli_global_options="--simulate --json -v --verbose --progress --arrive-every -h --help
    --help-all -V --version"

# The options of one command, besides the global ones.
_kelvane_cli_command_options() {
    case $1 in
        read) echo "-d --device -o --output --show-password --no-password" ;;
        write) echo "-d --device --all --no-verify --pdf-password-file --clear-pdf-password" ;;
        provision) echo "--log --count --pdf-password-file --clear-pdf-password --log-no-bom" ;;
        regenerate-pdf) echo "-d --device" ;;
        restore | mode2) echo "-d --device -y --yes" ;;
    esac
}

# Whether an option takes the next word as its value.
_kelvane_cli_takes_value() {
    case $1 in
        -d | --device | -o | --output | --log | --count | --arrive-every | --pdf-password-file)
            return 0
            ;;
    esac
    return 1
}

# The device paths and device IDs of the attached loggers: the third and the last column of
# "kelvane-cli list", whose columns are two spaces apart. A logger that did not answer has no
# device ID.
_kelvane_cli_devices() {
    local path rest
    "$1" "${@:2}" list 2>/dev/null | sed -E 's/ {2,}/\t/g' |
        while IFS=$'\t' read -r _ _ path _ rest; do
            [[ -n $path ]] || continue
            printf '%s\n' "$path"
            [[ -z $rest || $rest == "(no answer)" ]] || printf '%s\n' "${rest##*$'\t'}"
        done
}

_kelvane_cli() {
    local cur prev words cword split
    _init_completion -s || return

    # The command and its positional arguments so far, and the --simulate the list must use.
    local command="" simulate=() positionals=0 i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        case $word in
            --simulate=*) simulate=("$word") ;;
            --simulate)
                if [[ ${words[i + 1]-} =~ ^[0-9]+$ ]] && ((i + 1 < cword)); then
                    simulate=("--simulate=${words[i + 1]}")
                    ((i++))
                else
                    simulate=(--simulate)
                fi
                ;;
            -*) _kelvane_cli_takes_value "$word" && ((i++)) ;;
            *)
                if [[ -z $command ]]; then
                    command=$word
                else
                    ((positionals++))
                fi
                ;;
        esac
    done

    case $prev in
        -d | --device)
            local device
            while IFS= read -r device; do
                [[ $device == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$device")")
            done < <(_kelvane_cli_devices "${words[0]}" "${simulate[@]}")
            return
            ;;
        -o | --output)
            _filedir ftpl
            return
            ;;
        --log)
            _filedir csv
            return
            ;;
        --pdf-password-file)
            _filedir
            [[ - != "$cur"* ]] || COMPREPLY+=(-)
            return
            ;;
        --count | --arrive-every | --simulate)
            return
            ;;
    esac
    [[ $split == true ]] && return

    if [[ $cur == -* ]]; then
        # shellcheck disable=SC2207
        COMPREPLY=($(compgen -W "$_kelvane_cli_global_options $(_kelvane_cli_command_options "$command")" \
            -- "$cur"))
        return
    fi

    case $command in
        "")
            # shellcheck disable=SC2207
            COMPREPLY=($(compgen -W "$_kelvane_cli_commands" -- "$cur"))
            ;;
        help)
            # shellcheck disable=SC2207
            ((positionals > 0)) || COMPREPLY=($(compgen -W "$_kelvane_cli_commands" -- "$cur"))
            ;;
        write | provision)
            ((positionals > 0)) || _filedir ftpl
            ;;
    esac
} &&
    complete -F _kelvane_cli kelvane-cli

# ex: filetype=sh

# fish completion for kelvane-cli: the commands, the global options and each command's own
# options, template files (*.ftpl) where a template goes, run logs (*.csv) after --log, and the
# loggers' device paths and device IDs after --device, as "kelvane-cli list" prints them (asked
# of the same simulated loggers when the command line holds --simulate).

set -l commands list read write provision regenerate-pdf restore mode2 doctor help
set -l with_device read write regenerate-pdf restore mode2

# The device paths and device IDs: the third and the last of the columns of "kelvane-cli list",
# which are two spaces apart. A logger that did not answer has no device ID.
function __kelvane_cli_devices
    set -l tokens (commandline -opc)
    set -l simulate
    for i in (seq 2 (count $tokens))
        switch $tokens[$i]
            case '--simulate=*'
                set simulate $tokens[$i]
            case --simulate
                set simulate --simulate
                set -l next (math $i + 1)
                if test $next -le (count $tokens); and string match -qr '^[0-9]+$' -- $tokens[$next]
                    set simulate --simulate=$tokens[$next]
                end
        end
    end
    for line in ($tokens[1] $simulate list 2>/dev/null)
        set -l columns (string split \t -- (string replace -ar ' {2,}' \t -- $line))
        test (count $columns) -ge 5; or continue
        printf '%s\tdevice path\n' $columns[3]
        test "$columns[-1]" = "(no answer)"; or printf '%s\tdevice ID\n' $columns[-1]
    end
end

# The folders and the files that end in the suffix, for the word being completed.
function __kelvane_cli_files --argument-names suffix
    set -l word (string replace -r -- "^-[^=]*=" "" (commandline -ct))
    for path in $word*
        if test -d $path
            printf '%s/\n' $path
        else if string match -q -- "*$suffix" $path
            printf '%s\n' $path
        end
    end
end

complete -c kelvane-cli -f

# Commands
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a list -d 'list every attached logger'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a read -d "print a logger's settings or save them as a template"
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a write -d 'write a template into one logger or every one'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a provision -d 'write every logger plugged in, one run log row each'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a regenerate-pdf -d 'make the logger generate its PDF report again'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a restore -d "restore the logger's factory settings"
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a mode2 -d 'switch the logger to mode 2'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a doctor -d 'tell why a logger is not found'
complete -c kelvane-cli -n "not __fish_seen_subcommand_from $commands" -a help -d "print the help or a command's"
complete -c kelvane-cli -n "__fish_seen_subcommand_from help" -a "$commands"

# Global options, before or after the command
complete -c kelvane-cli -l simulate -d 'talk to N simulated loggers instead of USB (--simulate=N)'
complete -c kelvane-cli -l json -d 'print results as JSON'
complete -c kelvane-cli -s v -l verbose -d 'print the trace of every command and reply'
complete -c kelvane-cli -l progress -d 'print progress on standard error'
complete -c kelvane-cli -l arrive-every -x -d 'plug the simulated loggers in this many seconds apart'
complete -c kelvane-cli -s h -l help -d 'print the help'
complete -c kelvane-cli -l help-all -d 'print the help of every command'
complete -c kelvane-cli -s V -l version -d "print the tool's version"

# Each command's own options
complete -c kelvane-cli -n "__fish_seen_subcommand_from $with_device" -s d -l device -x -a '(__kelvane_cli_devices)' -d 'the logger'
complete -c kelvane-cli -n '__fish_seen_subcommand_from read' -s o -l output -x -a '(__kelvane_cli_files .ftpl)' -d 'save the settings as a template file'
complete -c kelvane-cli -n '__fish_seen_subcommand_from read' -l show-password -d 'show the PDF password'
complete -c kelvane-cli -n '__fish_seen_subcommand_from read' -l no-password -d 'leave the PDF password out of the template'
complete -c kelvane-cli -n '__fish_seen_subcommand_from write' -l all -d 'write every attached logger'
complete -c kelvane-cli -n '__fish_seen_subcommand_from write' -l no-verify -d 'do not read the settings back'
complete -c kelvane-cli -n '__fish_seen_subcommand_from write provision' -l pdf-password-file -r -F -a - -d 'take the PDF password from this file (- for standard input)'
complete -c kelvane-cli -n '__fish_seen_subcommand_from write provision' -l clear-pdf-password -d 'clear the PDF password of the logger'
complete -c kelvane-cli -n '__fish_seen_subcommand_from provision' -l log -x -a '(__kelvane_cli_files .csv)' -d 'append one CSV row per logger to this file'
complete -c kelvane-cli -n '__fish_seen_subcommand_from provision' -l count -x -d 'end after this many loggers'
complete -c kelvane-cli -n '__fish_seen_subcommand_from provision' -l log-no-bom -d 'start a new run log without a UTF-8 byte-order mark'
complete -c kelvane-cli -n '__fish_seen_subcommand_from restore mode2' -s y -l yes -d 'go on without asking'

# The template of write and provision
complete -c kelvane-cli -n '__fish_seen_subcommand_from write provision' -a '(__kelvane_cli_files .ftpl)'

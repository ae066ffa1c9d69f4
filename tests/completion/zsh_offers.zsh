# The words zsh's completion offers at the end of LINE, one a line, sorted: an interactive zsh
# on a pseudo-terminal loads the completions of COMPLETION_DIR with compinit, LINE is typed
# with a Tab after it, and every word the completion functions add is printed as it is added.
#   zsh -f zsh_offers.zsh COMPLETION_DIR LINE
zmodload zsh/zpty
local dir=$1 line=$2
zpty completing zsh -f -i
zpty -w completing 'stty -echo; PROMPT= RPROMPT= PS2= KEYTIMEOUT=1'
zpty -w completing "fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
# One list of every match, and no menu to step through.
zpty -w completing 'zstyle ":completion:*" list-prompt ""; zstyle ":completion:*" menu no
zstyle ":completion:*" list-grouped false; LISTMAX=10000'
# Each word added is printed between "<<" and ">>", written so that the line editor's echo of
# this definition holds no such pair; compadd's own uses that add nothing pass straight on.
zpty -w completing 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a __hits; builtin compadd -O __hits "$@"
  local __hit __open="<" __close=">"
  for __hit in $__hits; do print -r -- "$__open$__open$__hit$__close$__close"; done
  builtin compadd "$@"
}
__offers_done() { print -r -- "<""<<done>>"">" }; comppostfuncs=(__offers_done)'
zpty -w -n completing "$line"$'\t'
# Read until the completion has ended (the test's time limit ends a completion that hangs).
local out
zpty -r completing out '*<<<done>>>*'
zpty -d completing
[[ $out == *'<<<done>>>'* ]] || { print -u2 "zsh did not complete \"$line\""; exit 2 }
print -r -- "$out" | grep -o '<<[^<>]*>>' | sed 's/^<<//; s/>>$//' | grep -vx 'done' |
  LC_ALL=C sort -u

#!/usr/bin/env bash
# Each source folder includes only from itself and from the folders below it: the table says,
# for each folder, the folders it may include from, as its library links them. An include that
# runs up (a folder reaching a front end, or a lower folder reaching a higher one) fails here
# with the file and line.
#   include_layers_test.sh SOURCE_ROOT
set -euo pipefail
root=$1

declare -A may_include=(
    [seams]=""
    [ui_text]=""
    [files]=""
    [setup]=""
    [settings]="seams ui_text"
    [clocks]="settings seams ui_text"
    [secrets]="files seams"
    [templates]="settings secrets files seams ui_text"
    [link]="seams"
    [protocol]="link settings seams ui_text"
    [sim]="link settings seams"
    [backend]="link sim seams"
    [audit]="files seams"
    [commands]="protocol clocks settings link seams ui_text"
    [readings]="protocol settings link seams ui_text"
    [recording]="audit commands protocol settings link seams ui_text"
    [audit_view]="audit files seams"
    [app]="audit_view recording audit readings commands protocol templates clocks secrets settings files link backend sim seams ui_text"
    [cli]="audit_view recording readings commands protocol templates clocks secrets settings files link backend sim audit seams ui_text"
)

faults=0
for folder in "${!may_include[@]}"; do
    [ -d "$root/$folder" ] || continue
    allowed=" $folder ${may_include[$folder]} "
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$rest")
        if [[ $allowed != *" $target "* ]]; then
            echo "${file#"$root"/}:$line: $folder/ includes from $target/, which is not below it" >&2
            faults=$((faults + 1))
        fi
    done < <(grep -rnE '^#include "[a-z_]+/' "$root/$folder" --include='*.h' --include='*.cpp' || true)
done

# Every source folder is in the table, so that a new one gets its place.
for dir in "$root"/*/; do
    folder=$(basename "$dir")
    case $folder in
    tests | bench | build* | docs | packaging | scripts | translations) continue ;;
    esac
    if compgen -G "$dir*.cpp" >/dev/null || compgen -G "$dir*.h" >/dev/null; then
        if [ -z "${may_include[$folder]+set}" ]; then
            echo "$folder/: a source folder without a place in the include table of $0" >&2
            faults=$((faults + 1))
        fi
    fi
done

if [ "$faults" -gt 0 ]; then
    exit 1
fi
echo "every folder includes only from the folders below it"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Gives every file of the tree its licence and copyright lines in REUSE's
# form (reuse lint checks them: the lint_spdx test), in the comment syntax of
# its type: after a shebang or an XML declaration, else at the top. A file
# that has them already is left alone, so that it can run again at any time.
# Files that cannot carry a comment are covered by .reuse/dep5 and skipped;
# a file of a type not known here is named, and the exit status is 1.
#   tools/add_spdx.sh [FILE...]      (default: every file git knows of)
set -euo pipefail
cd "$(dirname "$0")/.."

# Split, so that reuse does not read this script's own words as its tags.
tag_licence="SPDX""-License-Identifier"
tag_copyright="SPDX""-FileCopyrightText"
holder="2026 The Duravari developers"

# The patterns of .reuse/dep5's Files fields, which cover the files that
# cannot carry a comment.
mapfile -t covered < <(awk '/^Files:/ { sub(/^Files:/, ""); on = 1 }
    /^[A-Z][A-Za-z-]*:/ && !/^Files:/ { on = 0 }
    on { for (i = 1; i <= NF; i++) print $i }' .reuse/dep5)

is_covered() { # file
    local pattern
    for pattern in "${covered[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

licence_of() { # file, as debian/copyright gives it
    case $1 in
    packaging/*.metainfo.xml.in) echo CC0-1.0 ;;
    *) echo MIT ;;
    esac
}

# How a line is commented in the file: a prefix and a suffix.
syntax_of() { # file
    local name=${1##*/}
    case $name in
    *.cpp | *.h | *.c) echo '// |' ;;
    *.sh | *.py | *.cmake | *.cmake.in | CMakeLists.txt | .gitignore | .clang-format | \
        .clang-tidy | *.desktop | rules | control | run) echo '# |' ;;
    *.md | *.xml | *.xml.in | *.svg) echo '<!-- | -->' ;;
    *.[1-8] | *.[1-8].in) echo '.\" |' ;;
    *)
        if head -n1 "$1" | grep -q '^#!'; then echo '# |'; else return 1; fi
        ;;
    esac
}

add_to() { # file
    local file=$1 syntax prefix suffix licence header tmp
    if ! syntax=$(syntax_of "$file"); then
        echo "no comment syntax known for $file: add it to tools/add_spdx.sh or .reuse/dep5" >&2
        return 1
    fi
    prefix=${syntax%%|*}
    suffix=${syntax#*|}
    licence=$(licence_of "$file")
    header="$prefix$tag_copyright: $holder$suffix"$'\n'"$prefix$tag_licence: $licence$suffix"
    tmp=$(mktemp)
    if head -n1 "$file" | grep -qE '^(#!|<\?xml )'; then
        { head -n1 "$file"; printf '%s\n' "$header"; tail -n +2 "$file"; } >"$tmp"
    elif [ "$prefix" = '// ' ]; then
        { printf '%s\n\n' "$header"; cat "$file"; } >"$tmp"
    else
        { printf '%s\n' "$header"; cat "$file"; } >"$tmp"
    fi
    # The file's own mode (a script stays executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
    echo "added: $file"
}

# All in one function, read whole before it runs: the script gives itself
# its lines too, and bash reads a script as it goes.
main() {
    local files file status=0
    if [ $# -gt 0 ]; then
        files=("$@")
    else
        mapfile -d '' -t files < <(git ls-files -z --cached --others --exclude-standard)
    fi
    for file in "${files[@]}"; do
        if [ ! -f "$file" ] || [ -L "$file" ]; then continue; fi
        case $file in LICENSE | LICENSES/* | .reuse/*) continue ;; esac
        if is_covered "$file"; then continue; fi
        if ! grep -qI . "$file"; then
            echo "binary or empty, and not in .reuse/dep5: $file" >&2
            status=1
            continue
        fi
        # Its lines stand at the top, where this script puts them.
        if head -n 5 "$file" | grep -q "$tag_licence:"; then continue; fi
        add_to "$file" || status=1
    done
    return "$status"
}
main "$@"; exit

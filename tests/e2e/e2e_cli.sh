#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The command line of the real program, with no display: each row gives the
# arguments and the exit code, standard output and standard error expected.
#   e2e_cli.sh DURAVARI VERSION
set -euo pipefail
duravari=$1
version=$2
. "$(dirname "$0")/lib.sh"

# The notices as their windows show them: title, then one line per row.
mdy=$'You forgot something\nYou must first select a month, \na date, and enter a year\nbefore you select the OK \nbutton. '
range=$'Year Out of Range\nYou must enter a year between\n    1901 and 2099, inclusive.'
ajsn=$'Some months have only 30 days\nApril, June, September and \nNovember have only 30 days\neach. Enter a value between\n1 and 30, inclusive, for these \nmonths.'
feb=$'February is a short month\nFebruary only has 28 days per\nmonth, except on leap years\nwhen it has 29. Leap years are\nthose evenly divisible by four\n(no remainder); however, years \nending in hundreds are leap\nyears only if divisible by 400.'
noletters=$'Save keystrokss\nYou must enter a year in \nnumeric format.\n\nFor example, enter the \nyear denoting the turn\nof the century as 2000,\nnot Two thousand.'
usage() { echo "duravari: $1; see 'duravari --help'"; }

failed=0
rows=0
# Writes TEXT and a newline to FILE, or leaves FILE empty for "".
expected() { if [ -n "$2" ]; then printf '%s\n' "$2" >"$1"; else : >"$1"; fi; }
run() { # ARGS...: sets $code, $work/out and $work/err
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env_extra[@]}" \
        timeout 20 "$duravari" "$@" >"$work/out" 2>"$work/err" || code=$?
}
report() { # TAG ARGS...
    local tag=$1
    shift
    rows=$((rows + 1))
    if [ -n "$why" ]; then
        echo "FAIL: $tag: $why (duravari$(printf ' [%s]' "$@"))" >&2
        echo "  exit code $code; stdout:" >&2
        sed 's/^/    |/' "$work/out" >&2
        echo "  stderr:" >&2
        sed 's/^/    |/' "$work/err" >&2
        failed=1
    else
        echo "ok: $tag"
    fi
}
# row TAG CODE STDOUT STDERR ARGS...: the whole of both streams must match.
row() {
    local tag=$1 want=$2 out=$3 err=$4
    shift 4
    run "$@"
    expected "$work/want.out" "$out"
    expected "$work/want.err" "$err"
    why=
    if [ "$code" != "$want" ]; then
        why="exit code $code, not $want"
    elif ! cmp -s "$work/out" "$work/want.out"; then
        why="stdout differs from: $out"
    elif ! cmp -s "$work/err" "$work/want.err"; then
        why="stderr differs from: $err"
    fi
    report "$tag" "$@"
}
verdict() { echo "Was/is/will be a $1."; }

# --- the options ---
help_ok() { # TAG ARGS...: a usage that names every option, on stdout
    local tag=$1 option
    shift
    run "$@"
    why=
    [ "$code" = 0 ] || why="exit code $code"
    [ -s "$work/err" ] && why="${why:-stderr not empty}"
    head -n1 "$work/out" | grep -q '^Usage: duravari ' || why="${why:-no usage line}"
    for option in "-h, --help" "-v, --version" "--query MONTH DATE YEAR"; do
        grep -qF -e "$option" "$work/out" || why="${why:-$option not in the help}"
    done
    report "$tag" "$@"
}
help_ok "--help" --help
help_ok "-h" -h
run --help
cp "$work/out" "$work/help"
help_same() { # TAG ARGS...
    local tag=$1
    shift
    run "$@"
    why=
    [ "$code" = 0 ] && [ ! -s "$work/err" ] || why="exit code $code or stderr"
    cmp -s "$work/out" "$work/help" || why="${why:-not the --help text}"
    report "$tag" "$@"
}
help_same "-h prints the same" -h
help_same "--help wins over --version" --version --help
help_same "--help after a query" --query 2 29 2000 --help

row "--version" 0 "duravari $version" "" --version
row "-v" 0 "duravari $version" "" -v

row "unknown long option" 2 "" "$(usage "unknown option '--no-such-option'")" --no-such-option
row "unknown short option" 2 "" "$(usage "unknown option '-x'")" -x
row "unknown option beside --version" 2 "" "$(usage "unknown option '--bogus'")" --version --bogus
row "unknown option before --help" 2 "" "$(usage "unknown option '-q'")" -q --help
row "an option of ours with a value" 2 "" "$(usage "unknown option '--help=all'")" --help=all
row "--query=" 2 "" "$(usage "unknown option '--query=1'")" --query=1 1 2000
row "-help is not ours" 2 "" "$(usage "unknown option '-help'")" -help
row "stray argument" 2 "" "$(usage "unexpected argument 'foo'")" foo
row "stray argument after --version" 2 "" "$(usage "unexpected argument '2000'")" --version 2000
row "a lone dash" 2 "" "$(usage "unexpected argument '-'")" -
row "an empty argument" 2 "" "$(usage "unexpected argument ''")" ""
row "Qt's option without its value" 2 "" "$(usage "option '-style' needs a value")" -style
row "Qt's -platform=" 2 "" "$(usage "unknown option '-platform=xcb'")" -platform=xcb --version
row "Qt's options are passed over" 0 "duravari $version" "" \
    -platform xcb -display :0 -style Fusion --stylesheet=/dev/null -reverse --version
row "a Qt option's value is not an argument" 0 "$(verdict Tuesday)" "" \
    -name --query --query 2 29 2000

# An answer that cannot be written is no answer.
for args in --version --help "--query 2 29 2000"; do
    read -ra words <<<"$args"
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$duravari" "${words[@]}" >/dev/full 2>"$work/err" \
        || code=$?
    why=
    [ "$code" = 1 ] || why="exit code $code, not 1"
    [ "$(cat "$work/err")" = "duravari: cannot write to standard output" ] || why="${why:-stderr}"
    : >"$work/out"
    report "$args to a full disk" "${words[@]}"
done

# --- --query: its arguments ---
row "--query alone" 2 "" "$(usage "--query needs MONTH DATE YEAR")" --query
row "--query without YEAR" 2 "" "$(usage "--query needs MONTH DATE YEAR")" --query 2 29
row "--query twice" 2 "" "$(usage "--query given twice")" --query 1 1 2000 --query 1 2 2000
row "a fourth argument" 2 "" "$(usage "unexpected argument '5'")" --query 1 1 2000 5
for month in 0 13 -1 +1 " 1" 1.0 Jan feb Janvier Mai Sept "January " x; do
    row "month '$month'" 2 "" "$(usage "no month '$month' (1 to 12 or a month's name)")" \
        --query "$month" 1 2000
done
for date in 0 32 -1 +1 x 1st " 1" 99999999999; do
    row "date '$date'" 2 "" "$(usage "no date '$date' (1 to 31)")" --query 1 "$date" 2000
done
row "a bad month is told before a bad date" 2 "" \
    "$(usage "no month 'Foo' (1 to 12 or a month's name)")" --query Foo 32 2000
row "month by name" 0 "$(verdict Tuesday)" "" --query February 29 2000
row "month name in small letters" 0 "$(verdict Tuesday)" "" --query february 29 2000
row "month name in capitals" 0 "$(verdict Tuesday)" "" --query FEBRUARY 29 2000
row "month name in mixed case" 0 "$(verdict Friday)" "" --query sEpTeMbEr 1 2000
row "leading zeros, as date prints them" 0 "$(verdict Tuesday)" "" --query 02 09 1904
row "the year may look like an option" 1 "" "$range" --query 1 1 -1

# --- --query: each notice, and the order of the checks ---
row "empty year" 1 "" "$mdy" --query 1 1 ""
row "no month" 1 "" "$mdy" --query "" 1 2000
row "no date" 1 "" "$mdy" --query 1 "" 2000
row "nothing at all" 1 "" "$mdy" --query "" "" ""
row "no date and a year of letters" 1 "" "$mdy" --query 1 "" 19a5
row "1900" 1 "" "$range" --query 1 1 1900
row "2100" 1 "" "$range" --query 12 31 2100
row "range before the 30-day month" 1 "" "$range" --query 4 31 2100
row "range before February" 1 "" "$range" --query 2 30 1900
row "31 April" 1 "" "$ajsn" --query 4 31 2000
row "31 June" 1 "" "$ajsn" --query June 31 2000
row "31 September" 1 "" "$ajsn" --query 9 31 2000
row "31 November" 1 "" "$ajsn" --query november 31 2000
row "30 April" 0 "$(verdict Sunday)" "" --query 4 30 2000
row "30 February 2000" 1 "" "$feb" --query 2 30 2000
row "31 February" 1 "" "$feb" --query 2 31 2004
for year in 1901 2001 2099; do
    row "29 February $year" 1 "" "$feb" --query 2 29 "$year"
done
row "29 February 1904" 0 "$(verdict Monday)" "" --query 2 29 1904
row "29 February 2000" 0 "$(verdict Tuesday)" "" --query 2 29 2000
row "letters" 1 "" "$noletters" --query 1 1 19a5
row "a trailing blank" 1 "" "$noletters" --query 1 1 "200 "
row "a single blank" 1 "" "$noletters" --query 1 1 " "
row "four blanks" 1 "" "$noletters" --query 1 1 "    "
row "a sign alone" 1 "" "$noletters" --query 1 1 "-"
row "a dollar alone" 1 "" "$noletters" --query 1 1 '$'
row "a sign and a dollar" 1 "" "$noletters" --query 1 1 '+$'
row "wide digits" 1 "" "$noletters" --query 1 1 "１９９９"
row "a letter in the lookup's range" 1 "" "$noletters" --query 2 29 2ooo

# --- --query: the year as the field holds it ---
row "hex 7D0" 0 "$(verdict Saturday)" "" --query 1 1 "\$7D0"
row "hex in small letters" 0 "$(verdict Saturday)" "" --query 1 1 "\$7d0"
row "hex, signed, cut to +\$7D" 1 "" "$range" --query 1 1 "+\$7D0"
row "hex 76D: 1901" 0 "$(verdict Tuesday)" "" --query 1 1 "\$76D"
row "negative hex" 1 "" "$range" --query 1 1 "-\$7D"
row "+999" 1 "" "$range" --query 1 1 +999
row "-1" 1 "" "$range" --query 1 1 -1
row "a leading blank" 1 "" "$range" --query 1 1 " 950"
row "9999" 1 "" "$range" --query 1 1 9999
row "cut after four: 20001" 0 "$(verdict Saturday)" "" --query 1 1 20001
row "cut after four: 2000x" 0 "$(verdict Saturday)" "" --query 1 1 2000x
row "cut after four: 2000 and a blank" 0 "$(verdict Saturday)" "" --query 1 1 "2000 "
row "cut after four: 19999" 0 "$(verdict Friday)" "" --query 1 1 19999
row "cut after four: a blank and 2000" 1 "" "$range" --query 1 1 " 2000"
row "cut after four: +2000" 1 "" "$range" --query 1 1 +2000
row "cut after four characters, not bytes" 0 "$(verdict Saturday)" "" --query 1 1 "2000€"
row "four characters of which one is wide" 1 "" "$noletters" --query 1 1 "200€"

# --- --query: the verdict for a date in each weekday ---
row "Monday: 31 May 1909" 0 "$(verdict Monday)" "" --query May 31 1909
row "Tuesday: 1 January 1901" 0 "$(verdict Tuesday)" "" --query 1 1 1901
row "Wednesday: 1 January 1902" 0 "$(verdict Wednesday)" "" --query January 1 1902
row "Thursday: 31 December 2099" 0 "$(verdict Thursday)" "" --query 12 31 2099
row "Friday: 1 January 1904" 0 "$(verdict Friday)" "" --query 1 1 1904
row "Saturday: 1 January 2000" 0 "$(verdict Saturday)" "" --query 1 1 2000
row "Sunday: 1 January 1905" 0 "$(verdict Sunday)" "" --query 1 1 1905
row "August to December: 1 August 2000" 0 "$(verdict Tuesday)" "" --query 8 1 2000
# The README's example, and the man page's for today.
row "README" 0 "$(verdict Tuesday)" "" --query February 29 2000
row "today" 0 "$(verdict "$(LC_ALL=C date +%A)")" "" \
    --query "$(date +%m)" "$(date +%d)" "$(date +%Y)"

# Against date(1), the 1st and the 28th of every month of some years.
for year in 1901 1904 1999 2000 2024 2099; do
    for month in $(seq 12); do
        for day in 1 28; do
            weekday=$(LC_ALL=C date -d "$year-$month-$day" +%A)
            row "$day.$month.$year is a $weekday" 0 "$(verdict "$weekday")" "" \
                --query "$month" "$day" "$year"
        done
    done
done

# --- no display is asked for, even where one is named ---
# A listener in the place of X display :N: any connection is counted.
free=$((7000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
python3 - "$free" "$work/connections" "$work/listening" <<'EOF' &
import socket, sys
n, log, ready = sys.argv[1:4]
s = socket.socket(socket.AF_UNIX)
s.bind("\0/tmp/.X11-unix/X" + n) # where libxcb tries first on Linux
s.listen(8)
open(ready, "w").close()
while True:
    c, _ = s.accept()
    with open(log, "a") as f:
        f.write("connection\n")
    c.close()
EOF
helpers="$helpers $!"
wait_until 5 test -e "$work/listening" || fail "the listener did not start"
env_extra=("DISPLAY=:$free")
row "--version with a display named" 0 "duravari $version" "" --version
help_same "--help with a display named" --help
row "--query with a display named" 0 "$(verdict Tuesday)" "" --query 2 29 2000
row "a refused query with a display named" 1 "" "$feb" --query 2 30 2000
row "a usage error with a display named" 2 "" "$(usage "unknown option '--bogus'")" --bogus
env_extra=()
# The check itself: the listener counts a client that does connect.
python3 -c "import socket; socket.socket(socket.AF_UNIX).connect('\0/tmp/.X11-unix/X$free')"
wait_until 2.5 test -s "$work/connections" || true
if [ "$(grep -c connection "$work/connections" 2>/dev/null)" != 1 ]; then
    echo "FAIL: the program connected to the display, or the listener saw nothing:" >&2
    cat "$work/connections" >&2 2>/dev/null || true
    failed=1
else
    echo "ok: no connection to the display named"
fi

# What each answer loads: the C library, and nothing of Qt, X or the C++
# library (whose loading alone takes longer than date(1) does); a sanitized
# build has its run-time libraries, the C++ library among them.
cxx=libstdc++
if ldd "$duravari" | grep libasan >/dev/null; then cxx=no-such-library; fi
for args in "--version" "--help" "--query 2 29 2000" "--query 2 30 2000" "--bogus"; do
    # shellcheck disable=SC2086 # the words of one command line
    loaded=$({ env -u DISPLAY LD_DEBUG=files "$duravari" $args 2>&1 >/dev/null || true; } |
        sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u | tr '\n' ' ')
    case $loaded in
    *libQt6* | *libX* | *libxcb* | *libwayland* | *libdbus* | *"$cxx"*)
        echo "FAIL: duravari $args loads $loaded" >&2
        failed=1
        ;;
    *libc.so*) echo "ok: duravari $args loads $loaded" ;;
    *)
        echo "FAIL: duravari $args: no list of what it loads ($loaded)" >&2
        failed=1
        ;;
    esac
done

echo "$rows rows"
exit "$failed"

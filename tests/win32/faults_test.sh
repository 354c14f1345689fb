#!/bin/sh
# The Windows programs under Wine over a schedule they cannot save, in the test run's Wine prefix
# (where every program prints its power requests: LULLMARK_POWER=print in the prefix's system
# environment). Arguments: the mode, the build's bin folder, the program that runs Windows
# programs, the window_steps_probe program.
#
# full-disk: the schedule's folder is a small tmpfs with no space left, mounted here (so only as
#   root, as CI runs the tests; otherwise skipped with exit code 77 and a line saying why).
#   - lullmark.exe, a copy keeping its schedule beside itself there: Add It and Remove It leave
#     the schedule and the record of served minutes byte for byte and say why in a box; a
#     run-once entry due in the minute is not requested, the box says why, and a window started
#     again in the same minute requests nothing either.
#   - lullmark-service.exe, installed from C:\Program Files\Lullmark on that disk: a run-once
#     entry that cannot be taken out is not requested and its failure is logged, the record's
#     failure is logged, a repeating entry of the same minute is still requested in it, and the
#     service started again in the same minute requests no run-once entry; the files keep their
#     bytes.
# read-only: the schedule file is read-only, with a run-once reboot and a repeating lock due in
#   the same minute.
#   - lullmark.exe: the lock is requested in its minute while the run-once's failure box stands
#     unanswered, and nothing is requested after the minute.
#   - lullmark-service.exe: the lock is requested in its minute, the run-once failure logged,
#     nothing requested after the minute.
set -eu
mode=$1
bin=$2
wine_run=$3
probe=$4
if [ "$mode" = full-disk ] && [ "$(id -u)" -ne 0 ]; then
    echo "faults_test: skipped: mounting a small tmpfs needs root (CI runs the tests as root)"
    exit 77
fi
program_files="$WINEPREFIX/drive_c/Program Files/Lullmark"
log="$WINEPREFIX/drive_c/ProgramData/Lullmark/lullmark-service.log"
user=${LULLMARK_WINE_USER:-$(id -un)}
work=$(mktemp -d)
chown "$user" "$work"
mounted=
service_installed=
cleanup() {
    set +e
    [ -z "$service_installed" ] ||
        "$wine_run" cmd /c "C:\\Program Files\\Lullmark\\removeit.bat" >/dev/null 2>&1 </dev/null
    for folder in $mounted; do
        umount -l "$(printf '%s' "$folder" | tr '|' ' ')"
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "faults_test ($mode): $*" >&2
    [ -f "$log" ] && { echo "--- the service's log:" >&2; cat "$log" >&2; }
    exit 1
}
say() { echo "faults_test ($mode): $*"; }
# Wine's output goes to files: a service started from a piped command keeps the pipe open.
run() {
    "$wine_run" "$@" >"$work/out" 2>"$work/err" </dev/null
}
# shellcheck disable=SC1003 # tr takes '\\' for one backslash
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
# The probe's steps on the copy of lullmark.exe in the folder; its report in $work/$1.
drive() { # report, folder, step...
    report=$1
    program=$(winpath "$2/lullmark.exe")
    shift 2
    "$wine_run" "$probe" "$program" "$@" >"$work/$report" 2>&1 </dev/null ||
        fail "the probe failed: $(cat "$work/$report")"
}
# How many lines of the file hold the text.
count() { # file, text
    if [ -f "$1" ]; then grep -c -F -- "$2" "$1" || true; else echo 0; fi
}
wait_logged() { # text, times, seconds
    i=0
    while [ "$(count "$log" "$1")" -lt "$2" ]; do
        i=$((i + 1))
        [ "$i" -le $(($3 * 2)) ] || fail "waited $3 s for \"$1\" ($2 times) in the log"
        sleep 0.5
    done
}
# The entry's time for the minute `$1` minutes from now, as the schedule writes it.
minute_from_now() { date -d "+$1 min" '+%-I:%M %p'; }
# Waits for the start of a minute when fewer than fifteen seconds are left of this one.
settle_minute() { [ "$(date +%-S)" -lt 45 ] || sleep $((61 - $(date +%-S))); }
owned() { chown -R "$user" "$@"; }

# A small tmpfs on the folder, for the Wine user alone.
mount_small() { # folder, size
    mkdir -p "$1"
    mount -t tmpfs -o "size=$2,mode=0700,uid=$(id -u "$user"),gid=$(id -g "$user")" tmpfs "$1" ||
        fail "cannot mount a tmpfs on $1"
    mounted="$mounted $(printf '%s' "$1" | tr ' ' '|')"
}
# Takes up all the space that is left; a byte more cannot be written.
fill() { # folder
    rm -f "$1/filler"
    dd if=/dev/zero of="$1/filler" bs=4096 >/dev/null 2>&1 || true
    if printf x >"$1/try" 2>/dev/null; then fail "$1 is not full"; fi
    rm -f "$1/try"
}
# The schedule and the record written, kept for comparing, and the disk filled when it is one.
prepare() { # folder, schedule bytes, record bytes
    rm -f "$1/filler"
    printf '%b' "$2" >"$1/rebootdata.qv"
    printf '%b' "$3" >"$1/lullmark-served"
    cp "$1/rebootdata.qv" "$work/schedule"
    cp "$1/lullmark-served" "$work/record"
    owned "$1"
    [ "$mode" != full-disk ] || fill "$1"
}
# The schedule keeps its bytes, and on a full disk the record too.
unchanged() { # folder
    cmp -s "$work/schedule" "$1/rebootdata.qv" ||
        fail "the schedule changed: $(od -c "$1/rebootdata.qv" | head -5)"
    [ "$mode" != full-disk ] || cmp -s "$work/record" "$1/lullmark-served" ||
        fail "the record of served minutes changed: $(od -c "$1/lullmark-served" | head -5)"
}
# The lines of the probe's report after the nth "time:" line (the output it printed then).
after_time() { # report, n
    awk -v n="$2" '/^time: /{seen++; next} seen==n' "$work/$1"
}
record_of() { # minute, entry
    printf '%s\\n%s\\n' "$(date -d "$1" '+%Y-%m-%d %H:%M %z')" "$2"
}

install_service() {
    rm -f "$log"
    for file in lullmark-service.exe installs.bat removeit.bat help.html; do
        cp "$bin/$file" "$program_files/"
    done
    owned "$program_files"
    service_installed=yes
    run cmd /c 'C:\Program Files\Lullmark\installs.bat' --on-demand ||
        fail "installs.bat failed: $(cat "$work/err")"
    grep -q "installed and running" "$work/out" ||
        fail "installs.bat said: $(cat "$work/out" "$work/err")"
    wait_logged "started; schedule file" 1 20
}

if [ "$mode" = full-disk ]; then
    window="$work/window"
    mount_small "$window" 4m
    cp "$bin/lullmark.exe" "$window/"

    say "Add It and Remove It on a full disk"
    prepare "$window" '9:05 PM-Force Reboot-Repeat NO-Every Day\r\n10:00 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n' \
        "$(record_of '2026-12-13 21:05' '9:05 PM-Force Reboot-Repeat NO-Every Day')"
    drive add "$window" add remove 0 output exit
    unchanged "$window"
    [ "$(count "$work/add" "box: The schedule could not be saved to ")" -eq 2 ] ||
        fail "Add It and Remove It did not both say why: $(cat "$work/add")"
    grep -q "^box: .*rebootdata.qv" "$work/add" || fail "the box names no file: $(cat "$work/add")"
    say "$(grep -m1 '^box: ' "$work/add")"

    say "a run-once entry due on a full disk, and the window again in the same minute"
    settle_minute
    due=$(minute_from_now 1)
    prepare "$window" "$due-Force Reboot-Repeat NO-Every Day\r\n\r\n" \
        "$(record_of '-1 day' "$due-Force Reboot-Repeat NO-Every Day")"
    drive tick "$window" at "$(date -d "$due" '+%H:%M'):01" tick await-box 30 time output
    drive again "$window" tick await-box 10 time output
    unchanged "$window"
    grep -q "^box: The schedule could not be saved to .*runs only once and could not be taken out of the schedule, so it was not carried out" "$work/tick" ||
        fail "the window did not say the run-once entry was not carried out: $(cat "$work/tick")"
    [ "$(count "$work/tick" "power request")" -eq 0 ] || fail "a request was made: $(cat "$work/tick")"
    [ "$(count "$work/again" "power request")" -eq 0 ] ||
        fail "a request was made after a restart: $(cat "$work/again")"
    due24=$(date -d "$due" '+%H:%M')
    grep -q "^time: $due24:" "$work/again" ||
        fail "the second window did not run in the minute $due24: $(cat "$work/again")"

    say "the service on a full disk: the run-once entry and the record"
    mount_small "$program_files" 8m
    install_service
    settle_minute
    due=$(minute_from_now 1)
    lock="$due-LockWorkStation-Repeat YES-Every Day"
    prepare "$program_files" "$due-Force ShutDown-Repeat NO-Every Day\r\n$lock\r\n\r\n" \
        "$(record_of '-1 day' "$lock")"
    wait_logged "not carried out, as it runs only once and could not be taken out of the schedule" 1 90
    wait_logged "power request: LockWorkStation" 1 10
    unchanged "$program_files"
    [ "$(count "$log" "power request: ShutDown")" -eq 0 ] || fail "the run-once shut down was requested"
    [ "$(count "$log" "could not save the schedule to C:\\Program Files\\Lullmark\\rebootdata.qv")" -ge 1 ] ||
        fail "the failed save was not logged"
    [ "$(count "$log" "cannot write C:\\Program Files\\Lullmark\\lullmark-served")" -ge 1 ] ||
        fail "the record's failure was not logged"
    run sc stop Lullmark
    wait_logged "lullmark-service: stopped" 1 10
    run sc start Lullmark || fail "the service did not start again: $(cat "$work/out" "$work/err")"
    wait_logged "started; schedule file" 2 20
    [ "$(date '+%-I:%M %p')" = "$due" ] || fail "the service started again only after its minute"
    sleep 5
    unchanged "$program_files"
    [ "$(count "$log" "power request: ShutDown")" -eq 0 ] ||
        fail "the run-once shut down was requested after a restart"
    say "$(grep -m1 'could not save the schedule' "$log")"
    say "passed"
    exit 0
fi

[ "$mode" = read-only ] || fail "no mode $mode"

say "the window: a read-only schedule, a run-once reboot and a repeating lock due together"
window="$work/window"
mkdir -p "$window"
cp "$bin/lullmark.exe" "$window/"
settle_minute
due=$(minute_from_now 1)
due24=$(date -d "$due" '+%H:%M')
after24=$(date -d "+2 min" '+%H:%M')
prepare "$window" "$due-Reboot-Repeat NO-Every Day\r\n$due-LockWorkStation-Repeat YES-Every Day\r\n\r\n" ""
chmod 444 "$window/rebootdata.qv"
drive standing "$window" at "$due24:01" tick await-box 30 time output at "$after24:03" tick sleep 3 \
    time output
grep -q "^box: The schedule could not be saved to .*runs only once and could not be taken out of the schedule" "$work/standing" ||
    fail "no box for the run-once entry: $(cat "$work/standing")"
grep -q "^time: $due24:" "$work/standing" || fail "the box came after its minute: $(cat "$work/standing")"
in_minute=$(after_time standing 1)
[ "$(printf '%s\n' "$in_minute" | grep -c -F "power request: LockWorkStation")" -eq 1 ] ||
    fail "the lock was not requested once while the box stood: $(cat "$work/standing")"
[ "$(count "$work/standing" "power request: Reboot")" -eq 0 ] || fail "the reboot was requested"
after_minute=$(after_time standing 2)
[ "$(printf '%s\n' "$after_minute" | grep -c -F "power request")" -eq 1 ] ||
    fail "a request was made after the minute: $(cat "$work/standing")"
unchanged "$window"

say "the service: the same schedule, read-only"
rm -rf "$program_files"
mkdir -p "$program_files"
install_service
settle_minute
due=$(minute_from_now 1)
prepare "$program_files" "$due-Reboot-Repeat NO-Every Day\r\n$due-LockWorkStation-Repeat YES-Every Day\r\n\r\n" ""
chmod 444 "$program_files/rebootdata.qv"
wait_logged "power request: LockWorkStation" 1 90
[ "$(date '+%-I:%M %p')" = "$due" ] || fail "the lock was requested after its minute"
wait_logged "not carried out, as it runs only once and could not be taken out of the schedule" 1 10
sleep $((65 - $(date +%-S)))
[ "$(count "$log" "power request: LockWorkStation")" -eq 1 ] || fail "the lock was requested again"
[ "$(count "$log" "power request: Reboot")" -eq 0 ] || fail "the run-once reboot was requested"
unchanged "$program_files"
chmod 644 "$program_files/rebootdata.qv"
say "passed"

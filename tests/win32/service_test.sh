#!/bin/sh
# The Windows service under Wine's service manager: installed from Program Files through
# installs.bat (with its event log source), it serves a due minute once (printing its requests
# to its log), warns of a coming reboot in the console user's session and honours "Not this time"
# there, leaves the schedule to a running window and takes over once the window is gone,
# stops on request within seconds, and removeit.bat deletes it. Runs in the test run's Wine prefix, where every program
# prints its power requests (LULLMARK_POWER=print in the prefix's system environment).
# Arguments: the build's bin folder, the program that runs Windows programs, the probe that
# answers a warning.
set -eu
bin=$1
wine_run=$2
warning_probe=$3
program_files="$WINEPREFIX/drive_c/Program Files/Lullmark"
log="$WINEPREFIX/drive_c/ProgramData/Lullmark/lullmark-service.log"
work=$(mktemp -d)
# Whatever happened, no service is left behind in the prefix.
trap '"$wine_run" cmd /c "C:\\Program Files\\Lullmark\\removeit.bat" >/dev/null 2>&1 </dev/null
      rm -rf "$work"' EXIT

fail() {
    echo "service_test: $*" >&2
    [ -f "$log" ] && { echo "--- the service's log:" >&2; cat "$log" >&2; }
    exit 1
}
# Wine's output goes to files: a service started from a piped command keeps the pipe open.
run() {
    "$wine_run" "$@" >"$work/out" 2>"$work/err" </dev/null
}
# The number of lines of the service's log that hold the text.
logged() {
    if [ -f "$log" ]; then grep -c -F -- "$1" "$log" || true; else echo 0; fi
}
wait_logged() { # text, times, seconds
    i=0
    while [ "$(logged "$1")" -lt "$2" ]; do
        i=$((i + 1))
        [ "$i" -le $(($3 * 2)) ] || fail "waited $3 s for \"$1\" ($2 times) in the log"
        sleep 0.5
    done
}
# The entry's time for the minute `$1` minutes from now, as the schedule writes it.
minute_from_now() {
    date -d "+$1 min" '+%-I:%M %p'
}
# Waits for the start of a minute when fewer than ten seconds are left of this one.
settle_minute() {
    [ "$(date +%-S)" -lt 50 ] || sleep $((61 - $(date +%-S)))
}

rm -rf "$program_files" "$log"
mkdir -p "$program_files"
for file in lullmark.exe lullmark-service.exe installs.bat removeit.bat help.html; do
    cp "$bin/$file" "$program_files/"
done
[ -z "${LULLMARK_WINE_USER:-}" ] || chown -R "$LULLMARK_WINE_USER" "$program_files"
schedule="$program_files/rebootdata.qv"

run cmd /c 'C:\Program Files\Lullmark\installs.bat' --on-demand ||
    fail "installs.bat failed: $(cat "$work/err")"
grep -q "installed and running" "$work/out" || fail "installs.bat said: $(cat "$work/out" "$work/err")"
wait_logged "LULLMARK_POWER=print" 1 10
# Its lines go to the event log too, shown through the program's own messages.
event_source='HKLM\System\CurrentControlSet\Services\EventLog\Application\Lullmark'
run reg query "$event_source" /v EventMessageFile || fail "no event log source: $(cat "$work/err")"
grep -q 'C:\\Program Files\\Lullmark\\lullmark-service.exe' "$work/out" ||
    fail "the event log source names: $(cat "$work/out")"

# A repeating and a run-once entry, due in the coming minute.
settle_minute
due=$(minute_from_now 1)
printf '%s-LockWorkStation-Repeat YES-Every Day\r\n%s-Force ShutDown-Repeat NO-Every Day\r\n\r\n' \
    "$due" "$due" >"$schedule"
wait_logged "power request: LockWorkStation" 1 75
sleep 2
[ "$(logged "power request: LockWorkStation")" -eq 1 ] || fail "the lock was requested twice"
[ "$(logged "power request: ShutDown force")" -eq 1 ] || fail "the shut down was not requested once"
grep -q "ShutDown" "$schedule" && fail "the run-once entry is still in the schedule"

# A reboot two minutes ahead is warned of when the next minute begins, by the service's program in
# the console user's session (under Wine the test's own). "Not this time" there means no request
# in the minute, and the run-once entry leaves the schedule; the lock beside it is made.
settle_minute
due=$(minute_from_now 2)
printf '%s-Force Reboot-Repeat NO-Every Day\r\n%s-LockWorkStation-Repeat YES-Every Day\r\n\r\n' \
    "$due" "$due" >"$schedule"
"$wine_run" "$warning_probe" 75 >"$work/probe" 2>&1 </dev/null ||
    fail "the warning probe: $(cat "$work/probe")"
tr -d '\r' <"$work/probe" >"$work/answered"
warning="Lullmark will reboot this computer at $due. Programs will be closed without asking."
grep -qxF "warning: $warning" "$work/answered" || fail "the warning said: $(cat "$work/answered")"
grep -qx "declined" "$work/answered" || fail "the warning stayed: $(cat "$work/answered")"
[ "$(logged "warned: $warning")" -eq 1 ] || fail "the service did not log its warning once"
wait_logged "skipped at the user's request: $due-Force Reboot-Repeat NO-Every Day" 1 75
wait_logged "power request: LockWorkStation" 2 10
[ "$(logged "power request: Reboot")" -eq 0 ] || fail "the declined reboot was requested"
grep -q "Reboot" "$schedule" && fail "the declined run-once entry is still in the schedule"

# A window holds the schedule: the service leaves the minute to it, and serves it once it is gone.
settle_minute
due=$(minute_from_now 1)
printf '%s-Reboot-Repeat YES-Every Day\r\n\r\n' "$due" >"$schedule"
"$wine_run" 'C:\Program Files\Lullmark\lullmark.exe' >"$work/window" 2>&1 </dev/null &
window=$!
wait_logged "a Lullmark window is running" 1 75
sleep 3
[ "$(logged "power request: Reboot")" -eq 0 ] || [ -s "$work/window" ] ||
    fail "the service made a request while a window ran"
kill "$window"
wait "$window" 2>/dev/null || true
if ! grep -q "power request: Reboot" "$work/window"; then
    wait_logged "power request: Reboot" 1 20
fi

# A stop ends it within seconds; removeit.bat deletes it.
run sc stop Lullmark
wait_logged "lullmark-service: stopped" 1 10
run cmd /c 'C:\Program Files\Lullmark\removeit.bat' || fail "removeit.bat failed: $(cat "$work/err")"
grep -q "is removed" "$work/out" || fail "removeit.bat said: $(cat "$work/out" "$work/err")"
if run sc query Lullmark && grep -q "RUNNING\|STOPPED" "$work/out"; then
    fail "the service is still there: $(cat "$work/out")"
fi
run reg query "$event_source" && fail "the event log source is still there"
echo "service_test: passed"

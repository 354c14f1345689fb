#!/bin/sh
# installs.bat and removeit.bat against a real systemd user manager (run it through
# scripts/with-user-systemd). Usage: scripts_test.sh BIN_DIR, the folder of the built programs.
set -u
bin=$1
failures=0
check() { # DESCRIPTION COMMAND...
    what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}
unit="$HOME/.config/systemd/user/lullmark.service"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

install_copy() { # FOLDER: the program and both scripts, as an installed copy holds them
    mkdir -p "$1" && cp "$bin/lullmark-service" "$bin/installs.bat" "$bin/removeit.bat" "$1/"
}
active() { [ "$(systemctl --user is-active lullmark.service)" = active ]; }
enabled() { [ "$(systemctl --user is-enabled lullmark.service 2>/dev/null)" = enabled ]; }
logged_start_in() { # FOLDER: the service's first log line names the schedule file there
    for _ in $(seq 50); do
        # The private manager's cgroup is the root of its namespace, so its journal files the
        # service under the plain unit name. The line is a note (priority info) and does not
        # name the program: the journal does.
        journalctl -u lullmark.service -p info..info --no-pager -o cat 2>/dev/null |
            grep -qxF "started; schedule file $1/rebootdata.qv" && return 0
        sleep 0.1
    done
    return 1
}
verified_silently() {
    # The manual page the unit names comes with the package, not beside the built programs.
    out=$(systemd-analyze verify --user --man=no "$unit" 2>&1)
    status=$?
    [ -z "$out" ] || echo "$out" >&2
    [ "$status" -eq 0 ] && [ -z "$out" ]
}

# Folder names that systemd would read as a specifier or a variable if not written with care.
# shellcheck disable=SC2016 # a literal "$HOME" in a folder name
for name in 'a %n b' 'a $HOME b' 'Zeitplän ☾'; do
    folder="$work/$name"
    install_copy "$folder"
    for run in first second; do
        check "installs.bat ($run run) in '$name' succeeds" "$folder/installs.bat"
    done
    expected=$(printf '%s' "$folder/lullmark-service" |
        sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/%/%%/g')
    check "ExecStart names the program in '$name'" \
        grep -qxF "ExecStart=\"$expected\"" "$unit"
    check "the unit file of '$name' passes systemd-analyze verify" verified_silently
    check "lullmark.service is enabled" enabled
    check "lullmark.service is active" active
    check "the service started from '$name'" logged_start_in "$folder"
    for run in first second; do
        check "removeit.bat ($run run) succeeds" "$folder/removeit.bat"
    done
    check "lullmark.service is inactive" sh -c '! systemctl --user is-active -q lullmark.service'
    check "lullmark.service is not enabled" sh -c '! systemctl --user is-enabled -q lullmark.service 2>/dev/null'
    check "the unit file is gone" test ! -e "$unit"
done

# Installed again from another folder, the service runs from there.
install_copy "$work/first"
install_copy "$work/second"
"$work/first/installs.bat" >/dev/null
check "installs.bat from another folder succeeds" "$work/second/installs.bat"
check "the service now runs from the other folder" logged_start_in "$work/second"
check "ExecStart names the other folder" \
    grep -qxF "ExecStart=\"$work/second/lullmark-service\"" "$unit"
"$work/second/removeit.bat" >/dev/null

# Failures end non-zero and say why in the last line on standard error, which the window shows.
fails_saying() { # TEXT SCRIPT [ENV...]
    text=$1
    script=$2
    shift 2
    case "$script" in
    */removeit.bat) prefix="lullmark: the service could not be removed: " ;;
    *) prefix="lullmark: the service could not be installed: " ;;
    esac
    if env "$@" "$script" 2>"$work/stderr"; then
        echo "$script succeeded" >&2
        return 1
    fi
    case "$(tail -n 1 "$work/stderr")" in
    "$prefix"*"$text"*) ;;
    *)
        cat "$work/stderr" >&2
        return 1
        ;;
    esac
}
folder="$work/plain"
install_copy "$folder"
for script in installs.bat removeit.bat; do
    check "$script without a user manager fails with a clear message" \
        fails_saying "no systemd user manager answers" "$folder/$script" \
        XDG_RUNTIME_DIR="$work/nowhere" DBUS_SESSION_BUS_ADDRESS=
done
check "nothing was installed without a user manager" test ! -e "$unit"
for name in 'a "q" b' "a 'q' b" 'a \ b'; do
    install_copy "$work/$name"
    check "installs.bat in '$name', a folder systemd cannot run from, fails with a clear message" \
        fails_saying "Move Lullmark to another folder" "$work/$name/installs.bat"
done
check "nothing was installed from such a folder" test ! -e "$unit"
rm "$folder/lullmark-service"
check "installs.bat without the program beside it fails with a clear message" \
    fails_saying "lullmark-service is missing" "$folder/installs.bat"
check "nothing was installed without the program" test ! -e "$unit"


no_unit_left() { [ -z "$(find "$(dirname "$unit")" -name 'lullmark.service*' 2>/dev/null)" ]; }
# Names that systemd cannot load in a unit file (not UTF-8, a UTF-16 surrogate, a Unicode
# noncharacter, control characters) are refused before anything is written.
for name in "$(printf 'a \377 b')" "$(printf 'a \355\240\200 b')" "$(printf 'a \357\267\220 b')" \
    "$(printf 'a\tb')" "$(printf 'a\001b')"; do
    install_copy "$work/$name"
    check "installs.bat in the folder named$(printf '%s' "$name" | od -An -c | tr -s ' ') fails with a clear message" \
        fails_saying "Move Lullmark to another folder" "$work/$name/installs.bat"
    check "... and writes nothing" no_unit_left
done

# removeit.bat removes the unit whatever state systemd has it in.
program="$work/plain/lullmark-service"
cp "$bin/lullmark-service" "$program"
unit_file() { # EXEC_START: a unit file, enabled as installs.bat's unit is
    mkdir -p "$(dirname "$unit")/default.target.wants"
    printf '[Service]\nExecStart=%s\n[Install]\nWantedBy=default.target\n' "$1" >"$unit"
    ln -sf "$unit" "$(dirname "$unit")/default.target.wants/lullmark.service"
}
for state in unloadable masked dangling not-loaded stopped failed running; do
    case $state in
    unloadable) unit_file "$(printf '"%s/\377/lullmark-service"' "$work")" ;;
    masked) ln -s /dev/null "$unit" ;;
    dangling) ln -s "$work/nowhere.service" "$unit" ;;
    not-loaded) unit_file "\"$program\"" ;;
    stopped) unit_file "\"$program\"" && systemctl --user start lullmark.service &&
        systemctl --user stop lullmark.service ;;
    failed) unit_file /bin/false && systemctl --user start lullmark.service ;;
    running) unit_file "\"$program\"" && systemctl --user start lullmark.service ;;
    esac
    [ "$state" = not-loaded ] || systemctl --user daemon-reload
    check "removeit.bat removes a unit that is $state" "$work/plain/removeit.bat"
    check "... and nothing of it is left" no_unit_left
    check "... and systemd forgot it" \
        test "$(systemctl --user show -p LoadState,ActiveState --value lullmark.service | tr '\n' ' ')" = "not-found inactive "
done

# A program that ends at once is not reported as running, and nothing is left restarting it.
for ending in 'exit 1' 'exit 0' 'sleep 0.3; exit 3'; do
    folder="$work/ending"
    install_copy "$folder"
    printf '#!/bin/sh\n%s\n' "$ending" >"$folder/lullmark-service"
    check "installs.bat with a program that does '$ending' fails with a clear message" \
        fails_saying "lullmark.service is " "$folder/installs.bat"
    check "... and the service is neither running nor waiting to restart" \
        sh -c '! systemctl --user is-active -q lullmark.service'
    check "... nor enabled" sh -c '! systemctl --user is-enabled -q lullmark.service 2>/dev/null'
    "$folder/removeit.bat" >/dev/null
done

property() { systemctl --user show -p "$1" --value lullmark.service; }
folder="$work/unit"
install_copy "$folder"
"$folder/installs.bat" >/dev/null
check "the unit names its manual page" test "$(property Documentation)" = '"man:lullmark-service(1)"'
check "that manual page is the project's" \
    test "$(head -n 1 "$(dirname "$0")/../../packaging/man/lullmark-service.1.scd")" = "lullmark-service(1)"
case "$(property RestartUSec)" in
*ms | *us | 0) restart_after_seconds=no ;;
*) restart_after_seconds=yes ;;
esac
check "a failed service is restarted after seconds, not milliseconds ($(property RestartUSec))" \
    test "$restart_after_seconds" = yes

# What the user manager applied to the running service, and systemd's own view of its exposure.
pid=$(property MainPID)
for limit in 'NoNewPrivs:	1' 'Seccomp:	2' 'Umask:	0077'; do
    check "the running service has $limit" grep -qxF "$limit" "/proc/$pid/status"
done
exposure=$(systemd-analyze --user security lullmark.service 2>/dev/null |
    sed -n 's/.*Overall exposure level for lullmark.service: \([0-9.]*\).*/\1/p')
check "systemd-analyze security rates the unit's exposure 6.0 or lower (${exposure:-none})" \
    awk -v e="$exposure" 'BEGIN { exit !(e != "" && e + 0 <= 6.0) }'
check "the hardened unit passes systemd-analyze verify" verified_silently

# A missing program fails the start instead of being reported as started.
mv "$folder/lullmark-service" "$folder/moved"
check "a start without the program fails" sh -c '! systemctl --user restart lullmark.service 2>/dev/null'
mv "$folder/moved" "$folder/lullmark-service"
"$folder/removeit.bat" >/dev/null

# The hardened service still does its work: logind's mock, on the user manager's own bus, stands
# in for the system bus; the service's clock starts in the minute of the entries.
address="unix:path=$XDG_RUNTIME_DIR/bus"
DBUS_SYSTEM_BUS_ADDRESS=$address /usr/bin/python3 -m dbusmock --system --template logind \
    -l "$work/calls.log" >/dev/null 2>&1 &
mock=$!
trap 'kill "$mock"; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.login1 2>/dev/null |
        grep -q 'boolean true' && break
    sleep 0.1
done
requested() { # COUNT CALL: logind received CALL COUNT times (waits for it)
    for _ in $(seq 100); do
        [ "$(grep -cF " $2" "$work/calls.log" 2>/dev/null)" -ge "$1" ] && break
        sleep 0.1
    done
    [ "$(grep -cF " $2" "$work/calls.log" 2>/dev/null)" -eq "$1" ]
}
logged() { # TEXT: the service's log holds TEXT (waits for it)
    for _ in $(seq 100); do
        journalctl -u lullmark.service --no-pager -o cat 2>/dev/null | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}
folder="$work/working"
install_copy "$folder"
printf '10:07 AM-LockWorkStation-Repeat NO-Every Day\r\n10:07 AM-LogOff-Repeat YES-Every Day\r\n\r\n' \
    >"$folder/rebootdata.qv"
systemctl --user set-environment DBUS_SYSTEM_BUS_ADDRESS="$address" \
    LULLMARK_SERVICE_TEST_TIME=2026-12-16T10:07:05
"$folder/installs.bat" >/dev/null
check "the hardened service locks the session" requested 1 'LockSession "auto"'
check "the hardened service logs off" requested 1 'TerminateSession "auto"'
check "the hardened service saved the schedule without its run-once entry" \
    test "$(cat "$folder/rebootdata.qv")" = "$(printf '10:07 AM-LogOff-Repeat YES-Every Day\r\n\r\n')"
# A window holds this lock while it runs.
# shellcheck disable=SC2016 # expanded by the inner shell
flock --no-fork -s "$folder/lullmark-window.lock" sh -c ': >"$1" && exec sleep 300' sh \
    "$work/held" &
window=$!
for _ in $(seq 100); do [ -e "$work/held" ] && break; sleep 0.1; done
systemctl --user set-environment LULLMARK_SERVICE_TEST_TIME=2026-12-16T10:08:05
printf '10:08 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n' >"$folder/rebootdata.qv"
systemctl --user restart lullmark.service
check "the hardened service leaves the schedule to a running window" logged "window is running"
check "... and makes no request" requested 1 'LockSession "auto"'
kill "$window"
systemctl --user unset-environment DBUS_SYSTEM_BUS_ADDRESS LULLMARK_SERVICE_TEST_TIME
"$folder/removeit.bat" >/dev/null

[ "$failures" -eq 0 ]

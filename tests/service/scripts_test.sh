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

# A stand-in for the desktop's notifications that records what it was asked to show.
mkdir "$work/notify"
cat >"$work/notify/notify-send" <<'STUB'
#!/bin/sh
printf '%s\n' "$*" >>"$NOTIFIED"
STUB
chmod +x "$work/notify/notify-send"
export NOTIFIED="$work/notified" PATH="$work/notify:$PATH"

install_copy() { # FOLDER: the program and both scripts, as an installed copy holds them
    mkdir -p "$1" && cp "$bin/lullmark-service" "$bin/installs.bat" "$bin/removeit.bat" "$1/"
}
active() { [ "$(systemctl --user is-active lullmark.service)" = active ]; }
enabled() { [ "$(systemctl --user is-enabled lullmark.service 2>/dev/null)" = enabled ]; }
logged_start_in() { # FOLDER: the service's first log line names the schedule file there
    for _ in $(seq 50); do
        # The private manager's cgroup is the root of its namespace, so its journal files the
        # service under the plain unit name.
        journalctl -u lullmark.service --no-pager -o cat 2>/dev/null |
            grep -qxF "lullmark-service: started; schedule file $1/rebootdata.qv" && return 0
        sleep 0.1
    done
    return 1
}
verified_silently() {
    out=$(systemd-analyze verify --user "$unit" 2>&1)
    status=$?
    [ -z "$out" ] || echo "$out" >&2
    [ "$status" -eq 0 ] && [ -z "$out" ]
}

# Folder names that systemd would read as a specifier or a variable if not written with care.
# shellcheck disable=SC2016 # a literal "$HOME" in a folder name
for name in 'a %n b' 'a $HOME b'; do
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

# Failures end non-zero and say why, on standard error and on the desktop.
fails_saying() { # TEXT SCRIPT [ENV...]: the script fails and both places name TEXT
    text=$1
    script=$2
    shift 2
    : >"$NOTIFIED"
    if env "$@" "$script" 2>"$work/stderr"; then
        echo "$script succeeded" >&2
        return 1
    fi
    if ! grep -qF "$text" "$work/stderr" || ! grep -qF "$text" "$NOTIFIED"; then
        cat "$work/stderr" "$NOTIFIED" >&2
        return 1
    fi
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

[ "$failures" -eq 0 ]

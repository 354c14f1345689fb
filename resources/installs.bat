#!/bin/sh
# Installs the Lullmark companion service: the systemd user service lullmark.service, which runs
# the lullmark-service beside this script whenever the user is logged in. Running it again is
# harmless. It says "installed and running" only once the service runs and keeps running; a step
# that fails ends the script with one line on standard error that says why.
set -u

fail() {
    # The window shows the last line: keep it one line whatever the message holds.
    printf 'lullmark: the service could not be installed: %s\n' "$(printf '%s' "$1" | tr '\n' ' ')" >&2
    exit 1
}

here=$(cd -- "$(dirname -- "$0")" && pwd -P) || fail "cannot find the folder of $0"
program="$here/lullmark-service"
[ -x "$program" ] || fail "$program is missing or cannot be run"
# systemd refuses a program whose name holds these, and cannot load a unit file that is not
# UTF-8 or holds a Unicode noncharacter: such a unit could then not even be removed.
case "$program" in
*[\\\"\'[:cntrl:]]*)
    fail "systemd cannot run a program from $here: its name holds a quote, a backslash or a control character such as a line break. Move Lullmark to another folder." ;;
esac
noncharacter=$(printf '\357\267[\220-\257]|\357\277[\276\277]|[\360-\364][\217\237\257\277]\277[\276\277]')
if ! printf '%s' "$program" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
    printf '%s\n' "$program" | LC_ALL=C grep -Eq "$noncharacter"; then
    fail "systemd cannot run a program from $here: its name is not valid UTF-8. Move Lullmark to another folder."
fi
units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
unit="$units/lullmark.service"

# In the program's path systemd reads "%" as the start of a specifier unless doubled; "$" and
# spaces need nothing more than the double quotes.
quoted=$(printf '%s\n' "$program" | sed -e 's/%/%%/g')

message=$(systemctl --user show-environment 2>&1 >/dev/null) ||
    fail "no systemd user manager answers: $message"
mkdir -p -- "$units" 2>/dev/null || fail "cannot create $units"
cat 2>/dev/null >"$unit.new" <<UNIT || fail "cannot write $unit"
[Unit]
Description=Lullmark schedule: reboot, log off, shut down or lock at the scheduled times
Documentation=man:lullmark-service(1)

[Service]
# exec: a program that cannot be started fails the start instead of being reported as started.
Type=exec
ExecStart="$quoted"
Restart=on-failure
RestartSec=5s
# The service reads and writes the user's files and talks to logind and the desktop over D-Bus,
# nothing more. These are the limits that a user's own service manager can apply.
NoNewPrivileges=yes
LockPersonality=yes
RestrictRealtime=yes
RestrictSUIDSGID=yes
SystemCallArchitectures=native
SystemCallFilter=@system-service
SystemCallFilter=~@privileged @resources
MemoryDenyWriteExecute=yes
RestrictNamespaces=yes
RestrictAddressFamilies=AF_UNIX
UMask=0077
ProtectHostname=yes
KeyringMode=private

[Install]
WantedBy=default.target
UNIT
if cmp -s -- "$unit.new" "$unit"; then
    rm -f -- "$unit.new"
    changed=no
else
    mv -f -- "$unit.new" "$unit" 2>/dev/null || fail "cannot write $unit"
    changed=yes
fi
message=$(systemctl --user daemon-reload 2>&1) || fail "systemctl --user daemon-reload: $message"
# A service already running from another folder is restarted from this one.
if [ "$changed" = yes ]; then
    message=$(systemctl --user try-restart lullmark.service 2>&1) ||
        fail "systemctl --user try-restart lullmark.service: $message"
fi
message=$(systemctl --user enable --now lullmark.service 2>&1) ||
    fail "systemctl --user enable --now lullmark.service: $message"

# Started is not yet running: a program that ends at once leaves the unit waiting to restart or
# failed a moment later. Wait until the same process has been running for a second (for at most
# about ten), so that what is said here is what stays.
state() { # ActiveState SubState MainPID
    systemctl --user show -p ActiveState -p SubState -p MainPID lullmark.service 2>/dev/null |
        awk -F= '{ value[$1] = $2 } END { print value["ActiveState"], value["SubState"], value["MainPID"] }'
}
settled=no
seen=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    now=$(state)
    case "$now" in
    "active running "*) [ "$now" = "$seen" ] && settled=yes && break ;;
    "activating start"* | reloading*) ;;
    *) break ;;
    esac
    seen=$now
    sleep 1
done
if [ "$settled" = no ]; then
    last=$(systemctl --user status --no-pager --lines=1 lullmark.service 2>&1 |
        sed -e 's/^ *//' -e '/^$/d' | tail -n 1)
    # Nothing keeps restarting behind a window that says the service is not installed; the unit
    # file stays, so that "systemctl --user status lullmark" still tells what happened.
    systemctl --user disable --now lullmark.service >/dev/null 2>&1
    fail "lullmark.service is $(echo "$now" | awk '{ print $1 " (" $2 ")" }'): $last"
fi
echo "lullmark: the service lullmark.service is installed and running"

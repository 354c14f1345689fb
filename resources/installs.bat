#!/bin/sh
# Installs the Lullmark companion service: the systemd user service lullmark.service, which runs
# the lullmark-service beside this script whenever the user is logged in. Running it again is
# harmless. A step that fails is shown on the desktop and on standard error.
set -u

fail() {
    echo "lullmark: the service could not be installed: $1" >&2
    if command -v notify-send >/dev/null 2>&1; then
        notify-send --app-name=Lullmark "Lullmark: the service could not be installed" "$1" \
            >/dev/null 2>&1
    fi
    exit 1
}

here=$(cd -- "$(dirname -- "$0")" && pwd -P) || fail "cannot find the folder of $0"
program="$here/lullmark-service"
[ -x "$program" ] || fail "$program is missing or cannot be run"
case "$program" in
*[\\\"\']* | *'
'*) fail "systemd cannot run a program from $here: its name holds a quote, a backslash or a line break. Move Lullmark to another folder." ;;
esac
units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
unit="$units/lullmark.service"

# In the program's path systemd reads "%" as the start of a specifier unless doubled; "$" and
# spaces need nothing more than the double quotes.
quoted=$(printf '%s\n' "$program" | sed -e 's/%/%%/g')

message=$(systemctl --user show-environment 2>&1 >/dev/null) ||
    fail "no systemd user manager answers: $message"
mkdir -p -- "$units" || fail "cannot create $units"
cat >"$unit.new" <<UNIT || fail "cannot write $unit"
[Unit]
Description=Lullmark schedule: reboot, log off, shut down or lock at the scheduled times

[Service]
ExecStart="$quoted"
Restart=on-failure

[Install]
WantedBy=default.target
UNIT
if cmp -s -- "$unit.new" "$unit"; then
    rm -f -- "$unit.new"
    changed=no
else
    mv -f -- "$unit.new" "$unit" || fail "cannot write $unit"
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
echo "lullmark: the service lullmark.service is installed and running"

#!/bin/sh
# Removes the Lullmark companion service: stops and disables the systemd user service
# lullmark.service and removes its unit file. Running it again is harmless. A step that fails is
# shown on the desktop and on standard error.
set -u

fail() {
    echo "lullmark: the service could not be removed: $1" >&2
    if command -v notify-send >/dev/null 2>&1; then
        notify-send --app-name=Lullmark "Lullmark: the service could not be removed" "$1" \
            >/dev/null 2>&1
    fi
    exit 1
}

unit="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user/lullmark.service"

message=$(systemctl --user show-environment 2>&1 >/dev/null) ||
    fail "no systemd user manager answers: $message"
if [ -e "$unit" ]; then
    message=$(systemctl --user disable --now lullmark.service 2>&1) ||
        fail "systemctl --user disable --now lullmark.service: $message"
    rm -f -- "$unit" || fail "cannot remove $unit"
fi
message=$(systemctl --user daemon-reload 2>&1) || fail "systemctl --user daemon-reload: $message"
echo "lullmark: the service lullmark.service is removed"

#!/bin/sh
# Removes the Lullmark companion service: stops and disables the systemd user service
# lullmark.service and removes its unit file, whatever state systemd has it in (running, failed,
# stopped, not loaded, or a file systemd cannot load). Running it again is harmless. A step that
# fails ends the script with one line on standard error that says why.
set -u

fail() {
    # The window shows the last line: keep it one line whatever the message holds.
    printf 'lullmark: the service could not be removed: %s\n' "$(printf '%s' "$1" | tr '\n' ' ')" >&2
    exit 1
}

units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
unit="$units/lullmark.service"

message=$(systemctl --user show-environment 2>&1 >/dev/null) ||
    fail "no systemd user manager answers: $message"
# A unit that is not loaded, or cannot be, has nothing to stop, and stop says so: what counts is
# that nothing runs afterwards.
message=$(systemctl --user stop lullmark.service 2>&1)
case "$(systemctl --user is-active lullmark.service 2>/dev/null)" in
active | activating | deactivating | reloading)
    fail "systemctl --user stop lullmark.service: $message" ;;
esac
# disable needs a unit file it can read; the link that installs.bat's unit asks for goes anyway.
systemctl --user disable lullmark.service >/dev/null 2>&1
for file in "$units/default.target.wants/lullmark.service" "$unit"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file" 2>/dev/null || fail "cannot remove $file"
    fi
done
message=$(systemctl --user daemon-reload 2>&1) || fail "systemctl --user daemon-reload: $message"
# A unit that failed stays listed as failed until this.
systemctl --user reset-failed lullmark.service >/dev/null 2>&1
echo "lullmark: the service lullmark.service is removed"

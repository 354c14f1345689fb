#!/bin/sh
# Installs the Lullmark companion service. The service is not yet available on this system.
echo "lullmark: the companion service is not available on this system yet" >&2
exit 0

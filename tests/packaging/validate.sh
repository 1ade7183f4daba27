#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their freedesktop validators, strictly.
# Usage: validate.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --no-net --strict "$2"

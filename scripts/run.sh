#!/usr/bin/env bash
# Sets up and starts Vantrel. Arguments go to the program, e.g. --data-dir DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/bin/vantrel "$@"

#!/usr/bin/env bash
# Installs what is missing, builds quib and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "quib: no display found. The editor needs a graphical session (X11 or Wayland)." >&2
  echo "quib: everything is built in build/quib/. Without a display, use build/quib/quib-cli" >&2
  echo "      to save projects and build magazines from files (run it with --help)." >&2
  exit 1
fi
exec build/quib/quib "$@"

#!/usr/bin/env bash
# Plays the browser build (scripts/web.sh) in Debian's headless Chromium:
# the QA bot's scenarios, a touch tap and a reload that resumes a hand.
# Installs Chromium and the test driver's one npm package when missing.
# Arguments go to web/test/browser_test.mjs (--shots=DIR, --loads=N).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

need=()
command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ] || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The browser test needs, as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${need[*]}" >&2
    exit 1
  fi
  echo "Installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The driver's package, at the version the lock file names, kept in the
# build folder. It drives the Chromium found above and downloads no browser.
node_dir="$repo/build/web/node"
mkdir -p "$node_dir"
if ! cmp -s web/test/package-lock.json "$node_dir/package-lock.json" ||
  [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  cp web/test/package.json web/test/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi

exec node web/test/browser_test.mjs --site="$repo/build/web/site" \
  --modules="$node_dir/node_modules" "$@"

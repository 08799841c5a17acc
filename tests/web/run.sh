#!/usr/bin/env bash
# The browser test as CTest runs it: puppeteer-core from the committed lock
# (installed on first use), then node's test runner on build-web/.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/puppeteer-core ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test browser.test.mjs

#!/usr/bin/env bash
# Sets up, builds (release) and runs the main job. The client program is not built yet, so for
# now this runs the benchmarks, which exercise every library that exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
cmake --build --preset bench

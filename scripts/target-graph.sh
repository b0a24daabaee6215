#!/usr/bin/env bash
# Prints the project's library graph: for each target of the project, its folder and the
# project targets it links (outside libraries and the tests are left out). The same graph in
# Graphviz form lands in build/graph/targets.dot.
#   bash scripts/target-graph.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/graph
mkdir -p "$out"
cat > "$out/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^corvane_options$")
OPTIONS
(cd "$out" && cmake -S ../.. -B cmake -G Ninja -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF \
  --graphviz=targets.dot >/dev/null)

# Target → folder, from the add_library/add_executable calls of every CMakeLists.txt.
declare -A folder
while IFS=: read -r file _ call; do
  name=$(sed -E 's/^[[:space:]]*add_(library|executable)\(([A-Za-z0-9_.-]+).*/\2/' <<<"$call")
  folder[$name]=$(dirname "$file")
done < <(git ls-files '*CMakeLists.txt' | grep -v -E '^(tests|bench)/' |
         xargs grep -n -E '^[[:space:]]*add_(library|executable)\(')

# Edges between project targets, from the comments Graphviz output carries ("// a -> b").
declare -A links
while read -r from to; do
  [[ -n ${folder[$from]:-} && -n ${folder[$to]:-} ]] || continue
  links[$from]+=" $to"
done < <(sed -n -E 's@.*// ([^ ]+) -> ([^ ]+)$@\1 \2@p' "$out/targets.dot")

printf '%-22s %-20s %s\n' folder target links
for name in "${!folder[@]}"; do
  deps=$(tr ' ' '\n' <<<"${links[$name]:-}" | sort -u | tr '\n' ' ')
  printf '%-22s %-20s %s\n' "${folder[$name]}" "$name" "${deps# }"
done | sort

#!/usr/bin/env bash
# cmake/tidy.sh [PRESET [PATTERN]]: runs clang-tidy 16 as .clang-tidy says over a built tree (release by default):
# every group file of the unity build, with its members' own lines, and every source that stands alone, or only those
# whose path holds PATTERN. JOBS files at a time; each file's report goes to build/PRESET/tidy/, and what they say,
# each place once, to build/PRESET/tidy/all.txt. docs/testing.md ("Static checks") tells what it says and how long it
# takes.
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/common.sh
preset=${1:-release}
pattern=${2:-}
build=build/$preset
[[ -f $build/compile_commands.json ]] || { echo "No $build/compile_commands.json: build it first (./run build)." >&2 && exit 1; }
command -v clang-tidy-16 >/dev/null || { echo "clang-tidy-16 is missing: apt-get install clang-tidy-16" >&2 && exit 1; }
out=$build/tidy
rm -rf "$out"
mkdir -p "$out"

# A group file includes its members by paths relative to itself (build/release/unity/client/../../../../src/...),
# which a filter of "$PWD/src/" alone would not take in.
export TIDY_FILTER="$PWD/(build/[^/]+/unity/[^/]+/(\.\./)+)?(src|tools|tests|bench)/"
# In the configuration tests' group clang-tidy 16 takes more than four minutes over bugprone-unchecked-optional-access
# (11 s without), in the toolkit's layouts group more than fifteen (30 s without): they are checked without it. (The
# check crashes over a structured binding of a pair, or of what an optional holds: the sources bind such values by
# name.)
export TIDY_WITHOUT_OPTIONAL_CHECK='unity/(embersong_tests/tests_config|client/src_ui_layout)\.cpp'
export TIDY_BUILD=$build TIDY_OUT=$out

# The group files, but for those of the generated messages, and the sources that no group file includes.
python3 - "$build" "$pattern" >"$out/files.txt" <<'EOF'
import json, os, re, sys
build, pattern = sys.argv[1], sys.argv[2]
files = [entry["file"] for entry in json.load(open(os.path.join(build, "compile_commands.json")))]
groups = sorted({f for f in files if "/unity/" in f and not re.search(r"/messages_[a-z]+\.cpp$", f)})
members = set()
for group in groups + [f for f in files if "/unity/" in f]:
    for line in open(group):
        if match := re.match(r'#include "(.*)"', line):
            members.add(os.path.normpath(os.path.join(os.path.dirname(group), match.group(1))))
alone = sorted({f for f in files if "/unity/" not in f and "/generated/" not in f and f not in members})
print("\n".join(f for f in groups + alone if pattern in f))
EOF

check() {
    local file=$1 name extra=()
    name=$(echo "${file#"$PWD/"}" | tr '/' '_')
    [[ $file =~ $TIDY_WITHOUT_OPTIONAL_CHECK ]] && extra=(--checks=-bugprone-unchecked-optional-access)
    clang-tidy-16 -p "$TIDY_BUILD" --quiet -header-filter="$TIDY_FILTER" "${extra[@]}" "$file" >"$TIDY_OUT/$name.log" 2>&1 ||
        echo "$file: clang-tidy ended with $? (see $TIDY_OUT/$name.log)"
}
export -f check
xargs -a "$out/files.txt" -n 1 -P "$(job_count)" bash -c 'check "$0"'
grep -h 'warning:\|error:' "$out"/*.log | sed -E "s#$PWD/(build/[^/]+/unity/[^/]+/(\.\./)+)?##" | sort -u >"$out/all.txt" || true
echo "$(wc -l <"$out/files.txt") files checked, $(wc -l <"$out/all.txt") places: $out/all.txt"

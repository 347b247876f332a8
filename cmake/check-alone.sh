#!/usr/bin/env bash
# cmake/check-alone.sh [PRESET]: proves that each source and each header compiles by itself, which the grouped build
# (cmake/Unity.cmake) cannot: there a file sees what the files before it in its group included, and a constant that
# only a neighbour reads counts as used. Each source is checked with its own command of the preset's
# compile_commands.json (sanitize by default, which ./test builds). A header that the source of its name includes
# first is proven by that source; any other is included into an empty file of its own, with the command of a source
# near it. The compiler stops after its checks (-fsyntax-only): no code is generated and nothing is linked. A small
# Ninja file in build/PRESET/alone/ runs them, JOBS at a time, so that a second run checks only what an edit reached.
# docs/testing.md ("Each file by itself") tells what it costs.
set -euo pipefail
cd "$(dirname "$0")/.."
source cmake/common.sh
preset=${1:-sanitize}
build=build/$preset
[[ -f $build/compile_commands.json ]] || { echo "No $build/compile_commands.json: build it first." >&2 && exit 1; }
out=$build/alone
mkdir -p "$out"

python3 - "$build" "$out" <<'EOF'
import json, os, re, shlex, subprocess, sys
build, out = sys.argv[1], sys.argv[2]
root = os.getcwd()
folders = ("src", "tools", "tests", "bench")

def relative(path):
    path = os.path.relpath(os.path.normpath(path), root)
    return path if path.split("/")[0] in folders else None

# Each source once, with the first of its commands; the grouping files and the generated code are left out.
commands = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    source = relative(os.path.join(entry["directory"], entry["file"]))
    if source is None or source in commands:
        continue
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # The compiler cache's launcher goes: it keeps no result of a syntax check.
    while words and (words[0] == "env" or "=" in words[0] or os.path.basename(words[0]) == "ccache"):
        words = words[1:]
    kept, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in ("-o", "-c"):
            skip = True
        elif not word.startswith("-o"):
            kept.append(word)
    commands[source] = (entry["directory"], words[0], kept)

# A header takes the command of the source of its own name, else of another source in its folder, else of one below
# the nearest folder above that holds any.
by_folder = {}
for source in sorted(commands):
    if os.path.dirname(source) not in by_folder:
        by_folder[os.path.dirname(source)] = source
for source in sorted(commands):
    folder = os.path.dirname(os.path.dirname(source))
    while folder:
        by_folder.setdefault(folder, source)
        folder = os.path.dirname(folder)
def command_for(header):
    twin = os.path.splitext(header)[0] + ".cpp"
    if twin in commands:
        return commands[twin]
    folder = os.path.dirname(header)
    while folder:
        if folder in by_folder:
            return commands[by_folder[folder]]
        folder = os.path.dirname(folder)
    return None

headers = []
for folder in folders:
    for directory, _, files in os.walk(folder):
        headers += [os.path.join(directory, name) for name in files if name.endswith(".h")]

lines = ["ninja_required_version = 1.5",
         "rule check",
         "  command = cd $directory && $compiler $flags -fsyntax-only -MMD -MF $out.d -MT $out $input && touch $out",
         "  depfile = $out.d",
         "  deps = gcc",
         "  description = $what",
         ""]
def escape(text):
    return text.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")
stamps = []
def add(what, directory, compiler, flags, input, dependency):
    stamp = os.path.join(root, out, what + ".ok")
    stamps.append(escape(stamp))
    lines.append(f"build {escape(stamp)}: check {escape(dependency)}")
    lines.append(f"  directory = {directory}")
    lines.append(f"  compiler = {compiler}")
    lines.append(f"  flags = {' '.join(shlex.quote(flag) for flag in flags)}")
    lines.append(f"  input = {input}")
    lines.append(f"  what = {what}")
for source in sorted(commands):
    directory, compiler, flags = commands[source]
    flags = [flag for flag in flags if os.path.normpath(os.path.join(directory, flag)) != os.path.join(root, source)]
    add(source, directory, compiler, flags, shlex.quote(os.path.join(root, source)), os.path.join(root, source))
# A header that the source of its name includes first is proven by that source's check.
def included_first(header, source):
    for line in open(source):
        if match := re.match(r'\s*#\s*include\s*[<"]([^>"]*)', line):
            places = [os.path.join(folder, match.group(1)) for folder in folders + (os.path.dirname(source),)]
            return header in map(os.path.normpath, places)
    return False

missing = []
for header in sorted(headers):
    twin = os.path.splitext(header)[0] + ".cpp"
    if twin in commands and included_first(header, twin):
        continue
    command = command_for(header)
    if command is None:
        missing.append(header)
        continue
    directory, compiler, flags = command
    # Included into an empty file, the header is not the main file: the compiler says of it what it would say to a
    # source that includes it.
    path = os.path.join(root, header)
    add(header, directory, compiler, flags + ["-include", path], "-x c++ /dev/null", path)
# The precompiled header (standard and library headers) stands in every command, so the checks above prove the
# project's own includes only. The sources and headers that differ from the base (ALONE_BASE; main, else origin/main,
# by default; none when there is no base) are checked once more without it, which proves that they include what they
# use of the standard and the libraries too. Doing so for every file (ALONE_BARE=all) costs more than the whole build.
def bare(flags):
    kept, skip = [], False
    for flag in flags:
        if skip:
            skip = False
        elif flag == "-include-pch":
            skip = True
        else:
            kept.append(flag)
    return kept

def changed():
    def git(*words):
        result = subprocess.run(["git", *words], capture_output=True, text=True)
        return result.stdout.split() if result.returncode == 0 else None
    bases = [os.environ["ALONE_BASE"]] if os.environ.get("ALONE_BASE") else ["main", "origin/main"]
    fork = next((fork for base in bases if (fork := git("merge-base", base, "HEAD"))), None)
    base = " or ".join(bases)  # for the note below
    if not fork:
        print(f"cmake/check-alone.sh: no {base} to compare with, so no file is checked without the precompiled "
              "header", file=sys.stderr)
        return []
    return sorted(set(git("diff", "--name-only", fork[0], "--") or []) |
                  set(git("ls-files", "--others", "--exclude-standard") or []))

# ALONE_BARE=all checks every source, and every header that the sources above do not prove, so.
def every():
    return sorted(commands) + [header for header in sorted(headers)
                               if not ((twin := os.path.splitext(header)[0] + ".cpp") in commands and
                                       included_first(header, twin))]

for path in every() if os.environ.get("ALONE_BARE") == "all" else changed():
    if not os.path.isfile(path):
        continue
    if path in commands:
        directory, compiler, flags = commands[path]
        flags = [flag for flag in flags if os.path.normpath(os.path.join(directory, flag)) != os.path.join(root, path)]
        add(path + ".bare", directory, compiler, bare(flags), shlex.quote(os.path.join(root, path)),
            os.path.join(root, path))
    elif path.endswith(".h") and path.split("/")[0] in folders and (command := command_for(path)):
        directory, compiler, flags = command
        full = os.path.join(root, path)
        add(path + ".bare", directory, compiler, bare(flags) + ["-include", full], "-x c++ /dev/null", full)
lines.append("build all: phony " + " ".join(stamps))
lines.append("default all")
new = "\n".join(lines) + "\n"
file = os.path.join(out, "build.ninja")
if not os.path.exists(file) or open(file).read() != new:
    open(file, "w").write(new)
for header in missing:
    print(f"{header}: no source compiles near it, so it is not checked", file=sys.stderr)
EOF

# -k 0 reports every file that fails, not only the first.
status=0
ninja -C "$out" -k 0 -j "$(job_count)" --quiet >"$out/log" 2>&1 || status=$?
# What the compiler said, without Ninja's command lines.
grep -v '^ninja: build stopped\|^cd /' "$out/log" | sed "s#^FAILED: $PWD/$out/\(.*\)\.bare\.ok #\1 does not compile by itself without the precompiled header:#; s#^FAILED: $PWD/$out/\(.*\)\.ok #\1 does not compile by itself:#" || true
((status == 0)) || echo "cmake/check-alone.sh: the files named above do not compile by themselves (docs/testing.md, \"Each file by itself\")"
exit "$status"

# Shared by ./run and ./test, which source it from the project's folder.

# Installs those of cmake/packages.txt that the machine lacks.
install_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "Not a Debian system: the equivalents of cmake/packages.txt must be installed already." >&2
        return
    fi
    while read -r package; do
        dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done <cmake/packages.txt
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# One job a core, and no more than one for each gigabyte of memory.
job_count() {
    local cores gigabytes
    cores=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1000000) + 1 }' /proc/meminfo)
    echo "${JOBS:-$((cores < gigabytes ? cores : gigabytes))}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "build/$preset" -j "$(job_count)" "$@"
}

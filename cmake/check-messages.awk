# Reads every schema file and fails on a missing or clashing module id, method id or message name.
function fail(text) {
    printf "%s:%d: error: %s\n", FILENAME, FNR, text > "/dev/stderr"
    failed = 1
}
function number(line) {
    sub(/.*\(m[oi]id\) *= */, "", line)
    return line + 0
}
function endMessage() {
    if (pending != "") fail(pending " has no option (miid)")
    pending = ""
}

FNR == 1 { endMessage(); module = 0; compact = 0 }
{ sub(/\/\/.*/, "") }

/optimize_for *= *(CODE_SIZE|SPEED)/ { compact = 1 }

/option *\(moid\)/ {
    module = number($0)
    if (module < 100 || module > 999) fail("a module id has three digits")
    if (module in fileOfModule)
        fail("module id " module " is taken by " fileOfModule[module] "; ask cmake/new-family.sh --id for another")
    fileOfModule[module] = FILENAME
}

/^message / {
    endMessage()
    name = $2
    sub(/\{.*/, "", name)
    if (name in fileOfName) fail(name " is already in " fileOfName[name])
    fileOfName[name] = FILENAME
    if (!compact) fail("option optimize_for = CODE_SIZE (or SPEED, for goods and the like) must come before the messages")
    if (name ~ /^m_.*_to[sc]$/) {
        pending = name
        if (!module) fail("option (moid) must come before " name)
    }
}

/option *\(miid\)/ {
    method = number($0)
    key = module ":" method ":" substr(pending, length(pending) - 2)
    if (pending == "") fail("only a message named m_..._tos or m_..._toc has a method id")
    else if (method < 1 || method > 32767) fail("a method id lies between 1 and 32767")
    else if (key in nameOfKey) fail(pending " has the method id of " nameOfKey[key])
    nameOfKey[key] = pending
    pending = ""
}

END { endMessage(); exit failed }

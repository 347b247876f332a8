# Prints each `using namespace` of the C++ files given that stands outside every named namespace, class and function:
# at file scope, or only inside anonymous namespaces, which are open to the whole file. Braces in comments, strings,
# raw strings and character literals are not counted.
FNR == 1 { depth = 0; enclosed = 0; comment = 0; raw = "" }
{
    line = $0
    out = ""
    while (line != "") {
        if (raw != "") {
            at = index(line, raw)
            if (!at) { line = ""; break }
            line = substr(line, at + length(raw)); raw = ""; continue
        }
        if (comment) {
            at = index(line, "*/")
            if (!at) { line = ""; break }
            line = substr(line, at + 2); comment = 0; continue
        }
        if (!match(line, /\/\/|\/\*|R"[^(]*\(|"|'/)) { out = out line; break }
        out = out substr(line, 1, RSTART - 1)
        token = substr(line, RSTART, RLENGTH)
        line = substr(line, RSTART + RLENGTH)
        if (token == "//") break
        if (token == "/*") { comment = 1; continue }
        if (token ~ /^R/) { raw = ")" substr(token, 3, length(token) - 3) "\""; out = out "\"\""; continue }
        # A string or a character: up to its closing quote, past escapes.
        while (match(line, "\\\\.|" token)) {
            closing = substr(line, RSTART, RLENGTH) == token
            line = substr(line, RSTART + RLENGTH)
            if (closing) break
        }
        out = out token token
    }
    if (out ~ /^[ \t]*using namespace / && enclosed == 0) print FILENAME ":" FNR ": " $0
    # The braces, in order: one opened by `namespace NAME {` counts as named.
    rest = out
    while (match(rest, /[{}]/)) {
        before = substr(rest, 1, RSTART - 1)
        brace = substr(rest, RSTART, 1)
        rest = substr(rest, RSTART + 1)
        if (brace == "{") {
            ++depth
            if (before ~ /namespace[ \t]*$/)
                kind[depth] = "anonymous"
            else
                kind[depth] = before ~ /namespace[ \t]+[A-Za-z_][A-Za-z_0-9:]*[ \t]*$/ ? "named" : "other"
            if (kind[depth] != "anonymous") ++enclosed
        } else if (depth > 0) {
            if (kind[depth] != "anonymous") --enclosed
            --depth
        }
    }
}

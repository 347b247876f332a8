# Prints each panel opened inside a listener of a map change (CHANGED_MAP, CHANGED_MAP_A, MAP_ENTER): an
# `openPanel` or a panel slot's `open` in the lambda given to `listen`/`listenAny`, or in the body of the function of
# the same file named there. Read each file twice (`awk -f this.awk FILE FILE`): the first reading finds the
# listeners' functions, the second the bodies. Strings and comments are left out of the count of braces.
function code(text) {
    gsub(/"([^"\\]|\\.)*"/, "\"\"", text)
    gsub(/'([^'\\]|\\.)*'/, "' '", text)
    sub(/\/\/.*/, "", text)
    return text
}
function listensToMapChange(text) {
    return text ~ /listen(Any)?[<(]/ && text ~ /EventType::(CHANGED_MAP|CHANGED_MAP_A|MAP_ENTER)[^A-Z_]/
}
FNR == 1 { reading++; depth = 0; inside = 0 }
reading % 2 == 1 {
    line = code($0)
    if (listensToMapChange(line) && match(line, /(&[A-Za-z_:]*::|[(, ])[A-Za-z_][A-Za-z_0-9]*\);/)) {
        name = substr(line, RSTART, RLENGTH - 2)
        sub(/^.*[:(, ]/, "", name)
        handler[FILENAME, name] = 1
    }
    next
}
{
    line = code($0)
    if (!inside) {
        starts = listensToMapChange(line) && line ~ /\[[^]]*\][^{]*\{/
        if (!starts && match(line, /^[A-Za-z].*[ :][A-Za-z_][A-Za-z_0-9]*\(\)[^;]*\{[ \t]*$/)) {
            name = substr(line, 1, index(line, "()") - 1)
            sub(/^.*[ :]/, "", name)
            starts = (FILENAME, name) in handler
        }
        if (!starts) next
        inside = 1
        depth = 0
    }
    if (line ~ /openPanel|[A-Za-z_0-9]+_\.open\(/) {
        shown = $0
        gsub(/^[ \t]+|[ \t]+$/, "", shown)
        print FILENAME ":" FNR ": `" shown "`"
    }
    opened = gsub(/\{/, "{", line)
    closed = gsub(/\}/, "}", line)
    depth += opened - closed
    if (depth <= 0) inside = 0
}

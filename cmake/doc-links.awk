# Names each link between the documents that leads nowhere: to a page or file that is not there, or to a heading that
# the page does not have. Read every page twice, `awk -f cmake/doc-links.awk pass=1 PAGES... pass=2 PAGES...`: the
# first pass learns the headings' anchors, the second checks the links. An anchor is made as the pages' viewer makes
# it: the heading in lower case, without its punctuation but for hyphens and underscores, its spaces hyphens, and a
# second heading of the same anchor in one page given "-1", a third "-2".

function anchorOf(heading) {
    heading = tolower(heading)
    gsub(/[][!"#$%&'()*+,.\/:;<=>?@\\^`{|}~]/, "", heading)
    gsub(/ /, "-", heading)
    return heading
}

# A path without its "." and "dir/.." steps.
function normal(path,    parts, count, i, kept, out) {
    count = split(path, parts, "/")
    kept = 0
    for (i = 1; i <= count; ++i) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && kept > 0 && stack[kept] != "..") { --kept; continue }
        stack[++kept] = parts[i]
    }
    out = ""
    for (i = 1; i <= kept; ++i) out = out (i > 1 ? "/" : "") stack[i]
    return out
}

function folderOf(path) {
    if (path !~ /\//) return ""
    sub(/\/[^\/]*$/, "", path)
    return path "/"
}

FNR == 1 { fenced = 0 }
/^(```|~~~)/ { fenced = !fenced; next }
fenced { next }

pass == 1 && /^#+ / {
    heading = $0
    sub(/^#+ +/, "", heading)
    sub(/ +#*$/, "", heading)
    anchor = anchorOf(heading)
    seen = count[FILENAME, anchor]++
    anchors[FILENAME, seen ? anchor "-" seen : anchor] = 1
    pages[FILENAME] = 1
    next
}
pass == 1 { pages[FILENAME] = 1; next }

pass == 2 {
    line = $0
    while (match(line, /\]\([^)]*\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        if (target ~ /^[a-z]+:/) continue
        sub(/ .*/, "", target)
        anchor = ""
        if (index(target, "#")) {
            anchor = substr(target, index(target, "#") + 1)
            target = substr(target, 1, index(target, "#") - 1)
        }
        page = target == "" ? FILENAME : normal(folderOf(FILENAME) target)
        if (page !~ /\.md$/) {
            # A link to another file of the tree (a picture, a source) leads to one that is there; words in code that
            # only look like a link ("f()(const T&)") have no file name and are let be.
            if (target !~ /^[A-Za-z0-9_.\/-]+\.[A-Za-z0-9]+$/) continue
            if (!(page in there)) {
                there[page] = (getline unused < page) >= 0
                close(page)
            }
            if (!there[page]) {
                print FILENAME ":" FNR ": a link to " target ", a file that is not there"
                failed = 1
            }
            continue
        }
        if (!(page in pages)) {
            print FILENAME ":" FNR ": a link to " target ", a page that is not there"
            failed = 1
        } else if (anchor != "" && !((page, anchor) in anchors)) {
            print FILENAME ":" FNR ": a link to " (target == "" ? "" : target) "#" anchor ", which " page " has no heading for"
            failed = 1
        }
    }
}

END { exit failed }

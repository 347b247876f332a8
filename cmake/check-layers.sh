#!/usr/bin/env bash
# Fails when an include goes against the layers of docs/architecture.md.
cd "$(dirname "$0")/.." || exit 1
grep -rnE --include='*.h' --include='*.cpp' '^#include "' src tools/devserver | awk -F: '
BEGIN {
    count = split("base platform engine config runtime ui game features app", names, " ")
    for (i = 1; i <= count; ++i) rank[names[i]] = i
    rank["tables"] = rank["config"]
    rank["devserver"] = rank["gallery"] = rank["support"] = rank["artgen"] = rank["tablegen"] = count + 1
    hub["mainScreen"] = 1
    # What the local server may include: the layers it shares with the client, the schema and itself.
    for (i = split("base platform config tables proto devserver game/items", shared, " "); i > 0; --i)
        serverMay[shared[i]] = 1
}
# A file directly in an area, such as the controller of the login, owns all folders of that area; what stands directly
# in an area, such as a base view, is shared by its features.
function ownsFolder() { return from[4] == to[3] || from[5] == "" || to[4] == "" }
function refuse(why) { print $1 ":" $2 ": " why ": " $3; failed = 1 }
function isServer(path) { return path ~ /^(tools\/devserver|src\/features\/.*\/server)\// }
# The tests and gallery samples of a feature folder may include what tests/ and tools/gallery/ may.
function isExtra(path) { return path ~ /^src\/features\/.*(Test\.cpp|\/samples\.cpp)$/ }
{
    split($1, from, "/")
    split($3, quoted, "\"")
    split(quoted[2], to, "/")
    if (to[1] == "..") refuse("includes start at src/")
    else if (isServer($1)) {
        if (!(to[1] in serverMay || (to[1] "/" to[2]) in serverMay || quoted[2] ~ /^features\/.*\/server\//))
            refuse("the local server includes the client")
    }
    else if (isExtra($1)) next
    else if (quoted[2] ~ /^features\/.*\/server\//) refuse("the client includes the local server")
    else if (quoted[2] ~ /(Test\.cpp|samples\.cpp)$/) refuse("the client includes a test or a sample")
    else if (rank[to[1]] > rank[from[2]]) refuse("includes a higher layer")
    else if (from[2] == "features" && to[1] == "features" && (from[3] != to[2] || !ownsFolder()) &&
             quoted[2] ~ /(View|Views|Panel|Dialogs)\.h$/) refuse("includes a view of another feature")
    # A hub offers registries and hooks; of the features it knows only the events, by which it opens their panels.
    else if (from[3] in hub && to[1] == "features" && to[2] != from[3] && quoted[2] !~ /Events\.h$/)
        refuse("a hub includes a feature")
}
END { exit failed }' || exit 1

# The compiler sees a second declaration of an event's arguments only in a file that includes both.
grep -rhoE '^DECLARE_(EVENT|PANEL_OPTIONS)\(\w+' src | sort | uniq -d | sed 's/.*(/arguments declared twice: /' |
    awk '{ print } END { exit NR > 0 }'

#!/usr/bin/env bash
# Fails on what docs/architecture.md and docs/instances.md forbid and an include check cannot see: new shared state,
# counted time, maps by number, panels opened by a map-change listener, namespaces opened to a whole grouped file, and
# links between the documents that lead nowhere.
cd "$(dirname "$0")/.." || exit 1
failed=0
refuse() {
    echo "$1"
    failed=1
}

# The global state takes no new fields: what a feature keeps lives in its model. The names below may only go.
declaredIn() {
    awk -v name="$2" '$0 ~ "^struct " name " " { inside = 1; next } inside && /^};/ { inside = 0 } inside' "$1" |
        grep -E ';\s*(///.*)?$' | grep -vE '^\s*(//|using|friend)' |
        sed -E 's/\s*(\/\/\/.*)?$//; s/\s*(=[^;]*|\{[^;]*\})?;$//; s/\[[^]]*\]$//' | grep -oE '\w+$'
}
checkFrozen() {
    local file=$1 name=$2 allowed=" $(echo $3) "
    for field in $(declaredIn "$file" "$name"); do
        [[ $allowed == *" $field "* ]] || refuse "$file: a new field of $name, $field: put it in the model of the feature that keeps it"
    done
}
checkFrozen src/runtime/state/DataGlobal.h DataGlobal "myCategory mySex myId role bag lastGoldNum lastBindGoldNum
    serverlist server_maintain_str reloginToken createRole_type shenHeConfig beforeLoadingView codeLoaded isDevelopDevice
    segCache packageStartIndex actlist_list month_vip month_vip_lv zhanlingMax change_map_callback collect_monster_id
    find_collectId collect_lock bForceRunToPoint isFightWithMonsterId fightMonsterId isGuideOpenMapPanel show_guide
    isNotRolePick isJinglingPickOpen jinglingSkiltime is_cross_server isCouldNotUseItem isCouldNotUseItem2
    isCouldNotFight isCouldNotMove isSceneViewExit type id firstKillTarget isSingleMan childrenNum lightEffectTime
    blackLayer"
checkFrozen src/runtime/state/GameGlobal.h GameGlobal "designResolutionW mapSlicePath mcmPath DIR_OFFSET1_X
    DIR_OFFSET1_Y DIR_OFFSET2_X DIR_OFFSET2_Y map serverTime serverTime_misc openedTime last_levelup_time netDelay
    real_server_id ori_server_id server_name isMerge targetPlatform isWindows isDesktop isAndroid iosPlat isDebug
    G_isIosAuditPackage donmain_url donmain_log_url netState connectCount systemErrorNo forbidReconnect isLogined loaded
    isNewRole alreadyEnterGame alreadyEnterTime category sex hero_list printResPath printResPathCash"

# A count-down is a deadline (runtime/time/Deadline.h), never a number lowered by a timer: a long frame would stretch it.
for file in $(grep -rlE 'every\((this, )?1[,.)]|addTimer\(.*, 1\)' src); do
    grep -HnE -- '--[A-Za-z_(*]|[A-Za-z_)]--|-= *1\b' "$file" |
        sed 's/$/: a count kept by decrementing in a file with a one-second timer: use a Deadline/' | grep . &&
        failed=1
done

# A map is asked about by kind (game/scene/MapFamilies.h) or by a name in config/; no other folder writes a map's number.
mapIds=$(tail -n +4 data/tables/world/mapServerVO.csv | cut -d, -f1 | grep -E '^[0-9]+$' | tr '\n' ' ')
grep -rnE --include='*.h' --include='*.cpp' '\b[1-9][0-9]{4,5}\b' src |
    grep -vE '^src/config/|Test\.cpp:|/samples\.cpp:|/server/|:[0-9]+:\s*//' |
    grep -E '[Mm]ap|MAP|FB|[Ff]b[A-Z_]|[Cc]opy|[Ff]uben|between\(|only\(' |
    awk -v ids="$mapIds" '
BEGIN { count = split(ids, list, " "); for (i = 1; i <= count; ++i) isMap[list[i]] = 1 }
{
    line = $0
    sub(/^[^:]*:[0-9]+:/, "", line)
    while (match(line, /[0-9]+/)) {
        number = substr(line, RSTART, RLENGTH)
        if (number in isMap) { split($0, where, ":"); print where[1] ":" where[2] ": map " number " by its number: name it in config/ or ask by kind"; found = 1 }
        line = substr(line, RSTART + RLENGTH)
    }
}
END { exit found }' || failed=1

# An in-map panel opens with its map through MapPanels (game/scene/MapPanels.h), which the scene tells of the map the
# role has entered; a feature's own map-change listener runs in no set order with the others and is easily written
# against the wrong map (the role's record keeps the login's). Opened
# on a map change for other reasons: a tip on entering the escort map, the 1v1 side panel built anew between the wait
# and the duel, and the new role's gift in the main city.
mapChangeOpeners="src/features/crossServer/escort/KFEscortController.cpp
    src/features/crossServer/oneVsOne/OneVsOneController.cpp src/features/quests/mission/MissionController.cpp"
for file in $(grep -rlE --include='*.cpp' 'EventType::(CHANGED_MAP|CHANGED_MAP_A|MAP_ENTER)\b' src |
    grep -vE 'Test\.cpp$|/samples\.cpp$|/server/'); do
    [[ " $(echo $mapChangeOpeners) " == *" $file "* ]] && continue
    awk -f cmake/map-change-opens.awk "$file" "$file" |
        sed 's/$/: a panel opened by a map-change listener: register it with MapPanels::add instead/' | grep . &&
        failed=1
done

# A grouped build (cmake/Unity.cmake) compiles a folder's or an area's sources as one file, so a `using namespace`
# outside every named namespace reaches into the files after it.
while IFS= read -r finding; do
    [[ -n $finding ]] || continue
    refuse "${finding%%: *}: \`${finding#*: }\` is open to the whole file, and a grouped build carries it into the next files: put it in a namespace of the file's own, or name the namespace where it is used"
done < <(find src tests tools/devserver tools/gallery -name '*.cpp' ! -name main.cpp -print0 |
    xargs -0 awk -f cmake/file-scope-usings.awk)

# A link between the documents leads to a page that is there and to a heading that it has, and a link to a picture or
# a source to a file that is there: a section that moves to another page takes its links along.
pages=$(git ls-files '*.md')
awk -f cmake/doc-links.awk pass=1 $pages pass=2 $pages || failed=1

exit $failed

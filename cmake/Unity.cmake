# Unity builds: the sources of one folder are compiled as one file, so that the headers they share are read once.
# In the client, the local server, the gallery and the tests' program an area's features fill a few groups by size,
# every other folder is a group of its own (or a few, where it holds more than one of an area's), and the generated
# messages and senders are grouped by their family's first letter; so an edit recompiles only the group of the file it
# touches. A group of one is compiled as it stands.
#
# The grouping files include their members by paths relative to themselves, and they are rewritten only when a group
# changes: a second checkout then compiles the very same text, and finds it in the first one's compiler cache.
#
# Two files of a group see each other's file-local names, so those must differ within an area (a new feature can move
# the bounds of the groups after it) and within any other folder; a test file keeps its content in a namespace named
# after the file. A `using namespace` outside a named namespace would reach into the next files: cmake/check-rules.sh
# refuses it.
#
# The sanitised build (./test) and the optimised one (./run) are built so; the dev build, which is debugged line by
# line, compiles each file alone. cmake/check-alone.sh, which the whole ./test runs, proves that each source and
# header includes what it uses and keeps no constant that only a neighbour reads. Every build still lists each source
# with its own command in compile_commands.json, for the tools that read it (clang-tidy, editors): a target's members
# are also in a library of their own, `<target>_alone`, that is built only when asked for
# (`ninja -C build/release client_alone` compiles each of the client's files alone, with the release flags).
if(EMBERSONG_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Release")
    set(unity_by_default ON)
else()
    set(unity_by_default OFF)
endif()
option(EMBERSONG_UNITY "Compile the sources of each folder together" ${unity_by_default})
set(EMBERSONG_UNITY_AREA_BYTES 100000 CACHE STRING "The most source that one group of an area's features holds")

# A grouping file includes its members' sources, which is what it is for: clang-tidy, checking the grouping files, is
# told to leave that alone there and to check the rest as the project's .clang-tidy says.
if(EMBERSONG_UNITY)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/unity/.clang-tidy
        CONTENT "InheritParentConfig: true\nChecks: -bugprone-suspicious-include\n")
endif()

# Sets `result` to the group of `source`: its folder, a feature's whole folder (server/ included) or the files that
# an area's features share, or for the generated senders their family's first letter. A feature's group is dealt to its area's below.
function(unity_group result source)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    file(RELATIVE_PATH generated ${PROJECT_BINARY_DIR}/generated/proto ${source})
    if(generated MATCHES "^([a-z])[^/]*$")
        set(group messages_${CMAKE_MATCH_1})
    elseif(path MATCHES "^src/features/([^/]+/[^/]+)/")
        set(group features/${CMAKE_MATCH_1})
    elseif(path MATCHES "^src/features/([^/]+)/[^/]+$")
        # What an area's features share is dealt with them.
        set(group features/${CMAKE_MATCH_1}/.shared)
    else()
        get_filename_component(group ${path} DIRECTORY)
    endif()
    set(${result} ${group} PARENT_SCOPE)
endfunction()

# Sets `result` to the bytes of the given files.
function(unity_bytes result)
    set(bytes 0)
    foreach(file ${ARGN})
        file(SIZE ${file} size)
        math(EXPR bytes "${bytes} + ${size}")
    endforeach()
    set(${result} ${bytes} PARENT_SCOPE)
endfunction()

# Deals the features' groups among `groups` to their areas' groups: an area's features, in the order of their names,
# fill a group until the next would take it past EMBERSONG_UNITY_AREA_BYTES of source, then start the next. An area
# that fits is one group, `features/<area>`; one that does not is `features/<area>/1`, `/2`... Sets `members_<group>`
# of the new groups in the caller, and `groups` to the new list.
macro(unity_areas)
    set(unity_dealt)
    foreach(group ${groups})
        if(NOT group MATCHES "^features/([^/]+)/[^/]+$")
            list(APPEND unity_dealt ${group})
            continue()
        endif()
        set(area ${CMAKE_MATCH_1})
        if(NOT DEFINED bytes_${area})
            set(bytes_${area} 0)
            set(chunk_${area} 1)
            set(chunks_${area})
        endif()
        unity_bytes(size ${members_${group}})
        if(bytes_${area} GREATER 0)
            math(EXPR total "${bytes_${area}} + ${size}")
            if(total GREATER EMBERSONG_UNITY_AREA_BYTES)
                math(EXPR chunk_${area} "${chunk_${area}} + 1")
                set(bytes_${area} 0)
            endif()
        endif()
        math(EXPR bytes_${area} "${bytes_${area}} + ${size}")
        set(chunk features/${area}/${chunk_${area}})
        if(NOT chunk IN_LIST unity_dealt)
            list(APPEND unity_dealt ${chunk})
            set(members_${chunk})
        endif()
        list(APPEND members_${chunk} ${members_${group}})
    endforeach()
    # An area that filled one group is named after the area alone.
    set(groups)
    foreach(group ${unity_dealt})
        if(group MATCHES "^features/([^/]+)/1$")
            if(chunk_${CMAKE_MATCH_1} EQUAL 1)
                set(whole features/${CMAKE_MATCH_1})
                set(members_${whole} ${members_${group}})
                set(group ${whole})
            endif()
        endif()
        list(APPEND groups ${group})
    endforeach()
endmacro()

# The most source of one folder's group, where it is not EMBERSONG_UNITY_AREA_BYTES. The derived tables' files are
# short, but each instantiates the maps and sorts of the rows of the tables it reads (2 to 5 s a file), and together
# they took hardly less than alone (55.8 s against 59.8 s): as one group they were the build's longest step by far, so
# they are dealt to groups small enough to compile side by side.
set(unity_bytes_src/config/derived 8000)

# Deals each other folder's group that holds more source than its bound to parts, `<folder>/1`, `/2`..., in the order
# of its files' names, as an area's features are dealt; so that no folder's group is much longer than an area's.
# Sets `members_<part>` in the caller, and `groups` to the new list.
macro(unity_parts)
    set(unity_dealt)
    foreach(group ${groups})
        # The generated files do not exist yet.
        if(group MATCHES "^(features/|messages_)")
            list(APPEND unity_dealt ${group})
            continue()
        endif()
        set(bound ${EMBERSONG_UNITY_AREA_BYTES})
        if(DEFINED unity_bytes_${group})
            set(bound ${unity_bytes_${group}})
        endif()
        unity_bytes(size ${members_${group}})
        if(size LESS_EQUAL bound)
            list(APPEND unity_dealt ${group})
            continue()
        endif()
        set(part 1)
        set(bytes 0)
        set(members_${group}/1)
        list(APPEND unity_dealt ${group}/1)
        foreach(member ${members_${group}})
            file(SIZE ${member} member_size)
            math(EXPR total "${bytes} + ${member_size}")
            if(bytes GREATER 0 AND total GREATER bound)
                math(EXPR part "${part} + 1")
                set(bytes 0)
                set(members_${group}/${part})
                list(APPEND unity_dealt ${group}/${part})
            endif()
            math(EXPR bytes "${bytes} + ${member_size}")
            list(APPEND members_${group}/${part} ${member})
        endforeach()
    endforeach()
    set(groups ${unity_dealt})
endmacro()

# Compiles the sources of `target` by groups; with BY_AREA, the features' by area; with LARGEST_FIRST, the largest
# groups first.
function(unite target)
    cmake_parse_arguments(unite "BY_AREA;LARGEST_FIRST" "" "" ${ARGN})
    if(NOT EMBERSONG_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/ REGEX "^[^/]")
    list(REMOVE_DUPLICATES sources)
    set(kept ${sources})
    set(united)
    set(by_size)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc)$")
    list(SORT sources)
    set(groups)
    foreach(source ${sources})
        # A file compiled with options of its own (as the fuzzer's are) stays alone.
        get_source_file_property(options ${source} COMPILE_OPTIONS)
        if(options)
            continue()
        endif()
        unity_group(group ${source})
        if(NOT group)
            continue()
        endif()
        list(APPEND groups ${group})
        list(APPEND members_${group} ${source})
    endforeach()
    list(REMOVE_DUPLICATES groups)
    if(unite_BY_AREA)
        unity_areas()
    endif()
    unity_parts()

    set(folder ${PROJECT_BINARY_DIR}/unity/${target})
    foreach(group ${groups})
        list(LENGTH members_${group} count)
        if(count LESS 2)
            continue()
        endif()
        set(text "// The sources of one folder, compiled together (cmake/Unity.cmake).\n")
        foreach(member ${members_${group}})
            file(RELATIVE_PATH path ${folder} ${member})
            if(member MATCHES "/([^/]+)\\.pb\\.cc$")
                # The message compiler gives two of each file's tables the same names in every file.
                set(family ${CMAKE_MATCH_1})
                string(APPEND text "#define schemas schemas_${family}\n"
                    "#define file_default_instances file_default_instances_${family}\n"
                    "#include \"${path}\"\n#undef schemas\n#undef file_default_instances\n")
            else()
                string(APPEND text "#include \"${path}\"\n")
            endif()
        endforeach()
        string(REPLACE "/" "_" name ${group})
        string(REGEX REPLACE "^features_([^_]+)_\\.shared$" "src_features_\\1" name ${name})
        set(file ${folder}/${name}.cpp)
        set(old "")
        if(EXISTS ${file})
            file(READ ${file} old)
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${file} "${text}")
        endif()
        # Taken out of this target alone: another may compile a member by itself.
        list(REMOVE_ITEM kept ${members_${group}})
        # (The generated files do not exist yet when a build is first made: only a target without them is sorted.)
        set(size 0)
        if(unite_LARGEST_FIRST)
            unity_bytes(size ${members_${group}})
        endif()
        list(APPEND by_size "${size}|${file}")
        list(APPEND united ${members_${group}})
    endforeach()
    # Ninja starts the steps that are ready in the order of its file, which is that of a target's sources. With
    # LARGEST_FIRST the largest groups come first, so that the small ones, and not a long one started last, fill the
    # cores at the end of the build. The order is also that of the objects in the link, so of their static
    # initialisers: only the last target built, the test program, is sorted, where it is the order in which the tests
    # are listed, which they must not depend on.
    if(unite_LARGEST_FIRST)
        list(SORT by_size COMPARE NATURAL ORDER DESCENDING)
    endif()
    list(TRANSFORM by_size REPLACE "^[0-9]+[|]" "" OUTPUT_VARIABLE grouped)
    if(unite_LARGEST_FIRST)
        set_property(TARGET ${target} PROPERTY SOURCES ${grouped} ${kept})
    else()
        set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${grouped})
    endif()
    if(united)
        # The members one by one, with the target's own settings, built only when asked for.
        add_library(${target}_alone OBJECT EXCLUDE_FROM_ALL ${united})
        foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
            get_target_property(value ${target} ${property})
            if(value)
                set_property(TARGET ${target}_alone PROPERTY ${property} ${value})
            endif()
        endforeach()
        add_dependencies(${target}_alone generated_headers)
    endif()
endfunction()

# Unity builds: the sources of one folder are compiled as one file, so that the headers they share are read once.
# A feature's folder is one group (its tests another, in the tests' program), every other folder is a group of its
# own, and the generated senders are grouped by their family's first letter; so an edit recompiles only the group of
# the file it touches. A group of one is compiled as it stands.
#
# The grouping files include their members by paths relative to themselves, and they are rewritten only when a group
# changes: a second checkout then compiles the very same text, and finds it in the first one's compiler cache.
#
# Two files of a group see each other's file-local names, so those must differ within a folder.
#
# The sanitised build (./test) and the optimised one (./run) are built so; the dev build, which is debugged line by
# line, compiles each file alone, and so proves that each includes what it uses. Every build still lists each source
# with its own command in compile_commands.json, for the tools that read it (clang-tidy, editors): a target's members
# are also in a library of their own, `<target>_alone`, that is built only when asked for
# (`ninja -C build/release client_alone` compiles each of the client's files alone, with the release flags).
if(EMBERSONG_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Release")
    set(unity_by_default ON)
else()
    set(unity_by_default OFF)
endif()
option(EMBERSONG_UNITY "Compile the sources of each folder together" ${unity_by_default})

# Sets `result` to the group of `source`.
function(unity_group result source)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    file(RELATIVE_PATH generated ${PROJECT_BINARY_DIR}/generated/proto ${source})
    if(generated MATCHES "\\.pb\\.cc$")
        # The message compiler gives each file's tables the same names.
        set(${result} "" PARENT_SCOPE)
        return()
    elseif(generated MATCHES "^([a-z])[^/]*$")
        set(group messages_${CMAKE_MATCH_1})
    elseif(path MATCHES "^src/features/([^/]+/[^/]+)/")
        set(group features/${CMAKE_MATCH_1})
    else()
        get_filename_component(group ${path} DIRECTORY)
    endif()
    string(REPLACE "/" "_" group ${group})
    set(${result} ${group} PARENT_SCOPE)
endfunction()

# Compiles the sources of `target` by groups.
function(unite target)
    if(NOT EMBERSONG_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/ REGEX "^[^/]")
    list(REMOVE_DUPLICATES sources)
    set(kept ${sources})
    set(united)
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

    set(folder ${PROJECT_BINARY_DIR}/unity/${target})
    foreach(group ${groups})
        list(LENGTH members_${group} count)
        if(count LESS 2)
            continue()
        endif()
        set(text "// The sources of one folder, compiled together (cmake/Unity.cmake).\n")
        foreach(member ${members_${group}})
            file(RELATIVE_PATH path ${folder} ${member})
            string(APPEND text "#include \"${path}\"\n")
        endforeach()
        set(file ${folder}/${group}.cpp)
        set(old "")
        if(EXISTS ${file})
            file(READ ${file} old)
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${file} "${text}")
        endif()
        # Taken out of this target alone: another may compile a member by itself.
        list(REMOVE_ITEM kept ${members_${group}})
        list(APPEND kept ${file})
        list(APPEND united ${members_${group}})
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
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

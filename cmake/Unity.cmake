# Unity builds: the sources of one folder are compiled as one file, so that the headers they share are read once.
# A feature's folder is one group (its tests another, in the tests' program), every other folder is a group of its
# own, and the generated senders are grouped by their family's first letter; so an edit recompiles only the group of
# the file it touches. A group of one is compiled as it stands.
#
# The grouping files include their members by paths relative to themselves, and they are rewritten only when a group
# changes: a second checkout then compiles the very same text, and finds it in the first one's compiler cache.
#
# Two files of a group see each other's file-local names, so those must differ within a folder.

# It is the sanitised build's (./test), whose objects no one debugs line by line.
option(EMBERSONG_UNITY "Compile the sources of each folder together" ${EMBERSONG_SANITIZE})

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
    set(kept ${sources})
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
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

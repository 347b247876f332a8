# Precompiled headers. They hold nothing of the project, and are made once a machine, in the user's cache folder: one
# made inside a checkout would name that checkout's files, and no other could share what was compiled with it.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(precompiled_root $ENV{XDG_CACHE_HOME}/embersong/precompiled)
else()
    set(precompiled_root $ENV{HOME}/.cache/embersong/precompiled)
endif()

# What the libraries add to the command lines, and a precompiled header must agree with.
set(LIBRARY_DEFINITIONS -DFMT_SHARED -DGTEST_HAS_PTHREAD=1 ${SDL_CFLAGS_OTHER})
list(FILTER LIBRARY_DEFINITIONS INCLUDE REGEX "^-D")

# Precompiles the given headers as one, and sets `result` to the compiler options that use it.
function(precompile result)
    set(source "")
    foreach(header ${ARGN})
        file(READ ${header} text)
        string(APPEND source "${text}")
    endforeach()
    string(TOUPPER ${CMAKE_BUILD_TYPE} type)
    separate_arguments(type_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    set(command ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} ${type_flags} ${LANGUAGE_FLAGS} ${SANITIZER_FLAGS}
        ${LIBRARY_DEFINITIONS} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -x c++-header)
    string(MD5 key "${source}${command}${CMAKE_CXX_COMPILER_VERSION}${Protobuf_VERSION}${fmt_VERSION}${GTest_VERSION}")

    set(header ${precompiled_root}/${key}/Precompiled.h)
    file(LOCK ${header}.lock GUARD FUNCTION)
    if(NOT EXISTS ${header} OR NOT EXISTS ${header}.pch)
        file(WRITE ${header} "${source}")
        execute_process(COMMAND ${command} ${header} -o ${header}.pch COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN} ${header}.pch)
    set(${result} -include-pch ${header}.pch PARENT_SCOPE)
endfunction()

# Our own base headers, precompiled too where no compiler cache is shared. Such a header names the files of the
# checkout that made it, so the compiler cache, which keys each compile by it, would find nothing of another
# checkout's: where the cache is in use (its second checkout compiles nothing) they are left out, and where it is off
# or absent (a cold build, as CI's) each group that sees the toolkit's windows reads them once precompiled instead of
# parsing them again (docs/performance.md).
set(precompile_ours_default OFF)
string(TOLOWER "$ENV{CCACHE_DISABLE}" ccache_disable)
if(NOT CCACHE OR (DEFINED ENV{CCACHE_DISABLE} AND NOT ccache_disable MATCHES "^(0|false|disable|no)$"))
    set(precompile_ours_default ON)
endif()
option(EMBERSONG_PRECOMPILE_OURS "Precompile our own base headers (for builds without the compiler cache)"
    ${precompile_ours_default})

# Precompiles the toolkit's window header for `target`'s grouped sources of the layers that may include it (the
# toolkit and those above it, their tests and the gallery), on top of the shared header that the target is compiled
# with. Only the grouped builds do, since the dev build proves that each file includes what it uses.
function(precompile_ours target)
    if(NOT EMBERSONG_PRECOMPILE_OURS OR NOT EMBERSONG_UNITY)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/windows/BaseLayer.h)
    get_target_property(sources ${target} SOURCES)
    set(above "(ui|game|features|app|gallery|sweeps|support)")
    foreach(source ${sources})
        # A group is named after its folder (`unity/client/src_ui_windows.cpp`, `features_guild_1.cpp`).
        if(source MATCHES "^${PROJECT_BINARY_DIR}/unity/${target}/(.*)$")
            set(path ${CMAKE_MATCH_1})
        else()
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
            string(REPLACE "/" "_" path ${path})
        endif()
        if(NOT path MATCHES "^((src|tests|tools)_)?${above}[_.]")
            set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

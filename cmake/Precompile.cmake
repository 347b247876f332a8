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

# Compiler settings shared by every target, chosen so that a large tree stays quick to build.
# The compiler is Clang, which takes less than half of GCC's time for a typical view.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# `-g1` is Clang's `-gline-tables-only`: the sanitizers' reports still name each frame's file and line, and anything
# less names no line (docs/performance/builds-and-tests.md).
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1 -gdwarf-4 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -gdwarf-4 -DNDEBUG")

set(LANGUAGE_FLAGS -fwrapv -pthread)
# Options structs are filled in part on purpose.
add_compile_options(${LANGUAGE_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers)
# These two only concern other compilers, and `typeid(*pointer)`.
add_compile_options(-Wno-mismatched-tags -Wno-potentially-evaluated-expression)
add_compile_options(-ffile-compilation-dir=.)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
    # Static initialisers, one or more in each of some two thousand objects, go together into `.text.startup` rather
    # than each beside its object's code: run before `main`, they would otherwise fault in nearly every page of the
    # program. GNU ld does so by itself.
    set(STARTUP_CODE_TOGETHER -Wl,-z,keep-text-section-prefix)
    add_link_options(${STARTUP_CODE_TOGETHER})
endif()

# With these settings a second checkout hits the first one's cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# For the client's code and all that links it; the generators that run during the build stay unsanitised.
option(EMBERSONG_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(EMBERSONG_SANITIZE)
    set(SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Sets `result` to the C++ sources below the given folders.
function(find_sources result)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

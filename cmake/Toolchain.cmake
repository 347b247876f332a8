# Compiler settings shared by every target, chosen so that a large tree stays quick to build.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")

# Options structs are filled in part, and GCC 12 sees overlapping copies in plain string concatenation.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -fwrapv -pipe)
# With optimisation these warn, wrongly, inside the standard library.
add_compile_options(-Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# These settings let a second checkout hit the first one's cache, precompiled header included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

# Linked by the client's code and all that links it; the generators that run during the build stay unsanitised.
option(EMBERSONG_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
add_library(sanitizers INTERFACE)
if(EMBERSONG_SANITIZE)
    target_compile_options(sanitizers INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_link_options(sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# Sets `result` to the C++ sources below the given folders.
function(find_sources result)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Third-party libraries; cmake/packages.txt lists the Debian packages that provide them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark REQUIRED)
find_library(CSV_LIBRARY csv REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET libcurl libcrypto sqlite3 pugixml libzip)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The client decodes pictures with these itself; the art generator writes them.
pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Sound and the web are bound when first needed (platform/LateLibrary.h), not at start: the programs are compiled
# with their headers but not linked with them. LATE_LIBRARIES is for a program that calls them directly.
# SDL's picture library links the tests alone, which hold the client's own decoding against it (SDL_IMAGE_LIBRARY).
set(LATE_LIBRARIES)
foreach(target PkgConfig::SDL PkgConfig::SYSTEM)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    set(late ${links})
    list(FILTER links EXCLUDE REGEX "SDL2_mixer|curl|SDL2_image")
    list(FILTER late INCLUDE REGEX "SDL2_mixer|curl")
    list(APPEND LATE_LIBRARIES ${late})
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${links}")
endforeach()
find_library(SDL_IMAGE_LIBRARY SDL2_image REQUIRED)

# What the client's code, and all that links it, is compiled with.
add_library(common INTERFACE)
target_include_directories(common INTERFACE src tools ${PROJECT_BINARY_DIR}/generated)
target_compile_options(common INTERFACE ${SANITIZER_FLAGS} -DGTEST_HAS_PTHREAD=1)
target_link_options(common INTERFACE ${SANITIZER_FLAGS})
target_link_libraries(common INTERFACE fmt::fmt protobuf::libprotobuf PkgConfig::SDL PkgConfig::SYSTEM PkgConfig::PICTURES
    ${CSV_LIBRARY}
    Threads::Threads)

include(cmake/Precompile.cmake)
precompile(USE_PRECOMPILED cmake/Precompiled.h)
precompile(USE_PRECOMPILED_TESTS cmake/Precompiled.h cmake/PrecompiledTests.h)

# Gives `target` the common settings and the precompiled header, and builds it after all generated headers.
add_custom_target(generated_headers)
function(use_common_settings target)
    target_link_libraries(${target} PUBLIC common)
    target_compile_options(${target} PRIVATE ${USE_PRECOMPILED})
    add_dependencies(${target} generated_headers)
endfunction()

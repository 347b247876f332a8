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
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# What every target that shares the precompiled header is compiled with.
add_library(common INTERFACE)
target_include_directories(common INTERFACE src tools cmake ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(common INTERFACE sanitizers fmt::fmt protobuf::libprotobuf PkgConfig::SDL PkgConfig::SYSTEM
    ${CSV_LIBRARY} Threads::Threads)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/Precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/generated/Precompiled.cpp)
target_link_libraries(precompiled PUBLIC common)
# Named in angle brackets: a path would put this checkout's folder into the header and defeat the cache.
target_precompile_headers(precompiled PRIVATE <Precompiled.h>)

# Gives `target` the common settings and the precompiled header, and builds it after all generated headers.
add_custom_target(generated_headers)
function(use_common_settings target)
    target_link_libraries(${target} PUBLIC common)
    target_precompile_headers(${target} REUSE_FROM precompiled)
    add_dependencies(${target} generated_headers)
endfunction()

# The stand-in art. The generator knows by itself what is up to date, and draws the same pictures at every level.
# Unoptimised in every preset: it compiles in 39 s in place of 70 s at -O2 and draws all the art in 60 s of
# processor time in place of 47 s, and it draws only what changed (docs/performance.md). In the builds that group
# sources (cmake/Unity.cmake) its folders are grouped too.

pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)

find_sources(artgen_sources tools/artgen)
add_executable(artgen ${artgen_sources})
target_include_directories(artgen PRIVATE tools)
target_compile_options(artgen PRIVATE -O0)
target_link_libraries(artgen PRIVATE PkgConfig::CAIRO PkgConfig::PICTURES fmt::fmt ${CSV_LIBRARY} Threads::Threads)
unite(artgen)

add_custom_target(pictures COMMAND artgen WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Checking the stand-in art")
add_dependencies(resources pictures)

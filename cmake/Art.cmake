# The stand-in art. The generator is optimised in every preset, and knows by itself what is up to date.

pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)

find_sources(artgen_sources tools/artgen)
add_executable(artgen ${artgen_sources})
target_include_directories(artgen PRIVATE tools)
target_compile_options(artgen PRIVATE -O2)
target_link_libraries(artgen PRIVATE PkgConfig::CAIRO PkgConfig::PICTURES fmt::fmt ${CSV_LIBRARY} Threads::Threads)

add_custom_target(pictures COMMAND artgen WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Checking the stand-in art")
add_dependencies(resources pictures)

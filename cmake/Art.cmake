# The stand-in art. The generator knows by itself what is up to date, and draws the same pictures at every level.
# Unoptimised in every preset: it compiles in 39 s in place of 70 s at -O2 and draws all the art in 60 s of
# processor time in place of 47 s, and it draws only what changed (docs/performance/builds-and-tests.md). In the builds that group
# sources (cmake/Unity.cmake) its folders are grouped too.

find_sources(artgen_sources tools/artgen)
add_executable(artgen ${artgen_sources})
target_include_directories(artgen PRIVATE tools)
target_compile_options(artgen PRIVATE -O0)
target_link_libraries(artgen PRIVATE PkgConfig::CAIRO PkgConfig::PICTURES fmt::fmt ${CSV_LIBRARY} Threads::Threads)
unite(artgen)

# The check runs at every build (its output is never written), and only the programs' links wait for it: their
# sources compile while the art is drawn (a target's dependency would hold back every compile of the program too).
# Ninja starts the steps that are ready in the order of its file, where the check comes last; so the generator also
# draws as soon as it is linked, and in a cold build the check that follows has nothing left to draw.
add_custom_command(TARGET artgen POST_BUILD COMMAND artgen WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
set(PICTURES_CHECKED ${PROJECT_BINARY_DIR}/pictures.checked)
add_custom_command(OUTPUT ${PICTURES_CHECKED} BYPRODUCTS ${PICTURES_CHECKED}.run COMMAND artgen
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Checking the stand-in art" VERBATIM)
set_source_files_properties(${PICTURES_CHECKED} ${PICTURES_CHECKED}.run PROPERTIES SYMBOLIC TRUE)
add_custom_target(pictures DEPENDS ${PICTURES_CHECKED})
add_dependencies(resources pictures)
list(APPEND RESOURCE_FILES ${PICTURES_CHECKED})

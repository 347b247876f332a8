# A feature is one folder, src/features/<area>/<feature>/ (docs/adding-a-feature.md). Beside the client's sources it
# holds what other programs build or read, all found by name:
#   *Test.cpp     tests, built into the test program
#   samples.cpp   gallery samples, built into the gallery
#   server/       code of the local server, built into it alone
#   layouts/      layout files, which the client finds in features/layouts/ beside bin/
# Its art.json and server.txtpb are read from the sources by the art generator and the local server.

set(FEATURES_FOLDER ${PROJECT_SOURCE_DIR}/src/features)
set(FEATURE_EXTRAS "Test\\.cpp$|/samples\\.cpp$|/server/")

file(GLOB_RECURSE feature_files CONFIGURE_DEPENDS ${FEATURES_FOLDER}/*.cpp)
set(feature_tests ${feature_files})
list(FILTER feature_tests INCLUDE REGEX "Test\\.cpp$")
set(feature_samples ${feature_files})
list(FILTER feature_samples INCLUDE REGEX "/samples\\.cpp$")
set(feature_server_sources ${feature_files})
list(FILTER feature_server_sources INCLUDE REGEX "^${FEATURES_FOLDER}/.*/server/")

# Leaves out of `list` what belongs to the tests, the gallery or the local server.
function(exclude_feature_extras list)
    set(kept ${${list}})
    list(FILTER kept EXCLUDE REGEX "^${FEATURES_FOLDER}/.*(${FEATURE_EXTRAS})")
    set(${list} ${kept} PARENT_SCOPE)
endfunction()

# The layout folders, linked as features/layouts/<area>/<feature>, so that the client lists them as it lists
# data/layouts/. The links are made again whenever a layout file comes or goes.
file(GLOB_RECURSE feature_layouts CONFIGURE_DEPENDS ${FEATURES_FOLDER}/*.json)
list(FILTER feature_layouts INCLUDE REGEX "/layouts/[^/]+\\.json$")
set(LAYOUT_LINKS ${PROJECT_BINARY_DIR}/features/layouts)
file(GLOB_RECURSE old_links LIST_DIRECTORIES true ${LAYOUT_LINKS}/*)
foreach(link ${old_links})
    if(IS_SYMLINK ${link})
        file(REMOVE ${link})
    endif()
endforeach()
file(REMOVE_RECURSE ${LAYOUT_LINKS})
set(linked)
foreach(layout ${feature_layouts})
    get_filename_component(folder ${layout} DIRECTORY)
    if(NOT folder IN_LIST linked)
        list(APPEND linked ${folder})
        get_filename_component(feature_folder ${folder} DIRECTORY)
        file(RELATIVE_PATH feature ${FEATURES_FOLDER} ${feature_folder})
        get_filename_component(parent ${LAYOUT_LINKS}/${feature} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${folder} ${LAYOUT_LINKS}/${feature} SYMBOLIC)
    endif()
endforeach()

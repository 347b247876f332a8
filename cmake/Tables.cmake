# Makes a typed header, tables/<name>.h, from the header rows of each data table.

find_sources(tablegen_sources tools/tablegen)
add_executable(tablegen ${tablegen_sources} src/config/Column.cpp src/config/Csv.cpp)
target_include_directories(tablegen PRIVATE src tools)
target_link_libraries(tablegen PRIVATE fmt::fmt ${CSV_LIBRARY})

file(GLOB_RECURSE table_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/tables/*.csv)
set(table_header_folder ${PROJECT_BINARY_DIR}/generated/tables)
list(TRANSFORM table_files REPLACE "^.*/([^/]+)\\.csv$" "${table_header_folder}/\\1.h" OUTPUT_VARIABLE table_headers)
list(REMOVE_DUPLICATES table_headers)

# The headers are by-products and are written only when they change, so that editing rows rebuilds nothing.
add_custom_command(
    OUTPUT tables.stamp
    BYPRODUCTS ${table_headers}
    COMMAND tablegen ${PROJECT_SOURCE_DIR}/data ${table_header_folder}
    COMMAND ${CMAKE_COMMAND} -E touch tables.stamp
    DEPENDS tablegen ${table_files}
    COMMENT "Generating the table headers")
add_custom_target(table_headers DEPENDS tables.stamp)
add_dependencies(generated_headers table_headers)

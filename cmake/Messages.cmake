# Compiles proto/*.proto into generated/proto/*.pb.{h,cc}, which become a part of `core`, and writes the senders of
# each family's requests, generated/proto/*.send.{h,cpp}, which become a part of `client`.

add_executable(sendergen tools/sendergen/main.cpp)
target_include_directories(sendergen PRIVATE tools)
target_link_libraries(sendergen PRIVATE protobuf::libprotobuf)

file(GLOB schema_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/proto/*.proto)
set(message_folder ${PROJECT_BINARY_DIR}/generated/proto)
file(MAKE_DIRECTORY ${message_folder})

add_custom_command(OUTPUT ${message_folder}/ids.checked
    COMMAND awk -f ${PROJECT_SOURCE_DIR}/cmake/check-messages.awk ${schema_files}
    COMMAND ${CMAKE_COMMAND} -E touch ${message_folder}/ids.checked
    DEPENDS ${schema_files} ${PROJECT_SOURCE_DIR}/cmake/check-messages.awk
    COMMENT "Checking the message ids" VERBATIM)

# One run of the message compiler over every schema, and one of the senders' writer: each run starts a process and
# reads the shared schemas again, and 211 of each took a minute of the build. The message compiler rewrites all its
# files at every run, so it writes them beside the folder, and only those that changed are copied in: a changed
# schema then rebuilds only what includes its own messages, and the copies keep the text that another checkout's
# build compiled, for the shared compiler cache. The senders' writer leaves unchanged files alone by itself.
set(staged_folder ${PROJECT_BINARY_DIR}/generated/proto-staged)
file(MAKE_DIRECTORY ${staged_folder})
set(message_sources)
set(message_headers)
set(sender_sources)
set(sender_headers)
set(families)
set(schema_names)
foreach(schema ${schema_files})
    get_filename_component(family ${schema} NAME_WE)
    list(APPEND families ${family})
    list(APPEND message_sources ${message_folder}/${family}.pb.cc)
    list(APPEND message_headers ${message_folder}/${family}.pb.h)
    list(APPEND sender_sources ${message_folder}/${family}.send.cpp)
    list(APPEND sender_headers ${message_folder}/${family}.send.h)
    string(APPEND schema_names "        \"${family}.proto\",\n")
endforeach()
list(TRANSFORM message_sources REPLACE "^.*/" "${staged_folder}/" OUTPUT_VARIABLE staged_sources)
list(TRANSFORM message_headers REPLACE "^.*/" "${staged_folder}/" OUTPUT_VARIABLE staged_headers)
set(descriptors ${message_folder}/schemas.desc)
add_custom_command(OUTPUT ${message_sources} ${message_headers} ${descriptors}
    BYPRODUCTS ${staged_sources} ${staged_headers} ${staged_folder}/schemas.desc
    COMMAND protobuf::protoc -I ${PROJECT_SOURCE_DIR}/proto --cpp_out=${staged_folder}
        --descriptor_set_out=${staged_folder}/schemas.desc --include_imports ${schema_files}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${staged_sources} ${staged_headers} ${staged_folder}/schemas.desc
        ${message_folder}
    DEPENDS ${schema_files} COMMENT "Compiling the schemas" VERBATIM)
add_custom_command(OUTPUT ${sender_sources} ${sender_headers}
    COMMAND sendergen ${descriptors} ${message_folder} ${families}
    DEPENDS sendergen ${descriptors} COMMENT "Writing the senders" VERBATIM)

file(CONFIGURE OUTPUT ${message_folder}/SchemaFiles.cpp CONTENT [[
#include "config/messages/MessageCatalog.h"

std::span<const char* const> MessageCatalog::schemaFiles() {
    static constexpr const char* names[] = {
@schema_names@    };
    return names;
}
]] @ONLY)

add_custom_target(messages DEPENDS ${message_folder}/ids.checked ${message_sources} ${sender_headers})
add_dependencies(generated_headers messages)
target_sources(core PRIVATE ${message_sources} ${message_folder}/SchemaFiles.cpp)
target_sources(client PRIVATE ${sender_sources})

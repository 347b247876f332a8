# Compiles proto/*.proto into generated/proto/*.pb.{h,cc}, which become a part of `core`, and writes the senders of
# each family's requests, generated/proto/*.send.{h,cpp}, which become a part of `client`.

add_executable(sendergen tools/sendergen/main.cpp)
target_link_libraries(sendergen PRIVATE protobuf::libprotobuf)

file(GLOB schema_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/proto/*.proto)
set(message_folder ${PROJECT_BINARY_DIR}/generated/proto)
file(MAKE_DIRECTORY ${message_folder})

add_custom_command(OUTPUT ${message_folder}/ids.checked
    COMMAND awk -f ${PROJECT_SOURCE_DIR}/cmake/check-messages.awk ${schema_files}
    COMMAND ${CMAKE_COMMAND} -E touch ${message_folder}/ids.checked
    DEPENDS ${schema_files} ${PROJECT_SOURCE_DIR}/cmake/check-messages.awk
    COMMENT "Checking the message ids" VERBATIM)

set(message_sources)
set(sender_sources)
set(sender_headers)
set(schema_names)
foreach(schema ${schema_files})
    get_filename_component(family ${schema} NAME_WE)
    set(descriptors ${message_folder}/${family}.desc)
    add_custom_command(OUTPUT ${message_folder}/${family}.pb.cc ${message_folder}/${family}.pb.h ${descriptors}
        COMMAND protobuf::protoc -I ${PROJECT_SOURCE_DIR}/proto --cpp_out=${message_folder}
            --descriptor_set_out=${descriptors} --include_imports ${schema}
        DEPENDS ${schema} COMMENT "Compiling ${family}.proto" VERBATIM)
    # The senders are rewritten only when they change, so that a new reply rebuilds nothing that sends.
    add_custom_command(OUTPUT ${message_folder}/${family}.send.cpp ${message_folder}/${family}.send.h
        COMMAND sendergen ${descriptors} ${family} ${message_folder}
        DEPENDS sendergen ${descriptors} COMMENT "Writing the senders of ${family}.proto" VERBATIM)
    list(APPEND message_sources ${message_folder}/${family}.pb.cc)
    list(APPEND sender_sources ${message_folder}/${family}.send.cpp)
    list(APPEND sender_headers ${message_folder}/${family}.send.h)
    string(APPEND schema_names "        \"${family}.proto\",\n")
endforeach()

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

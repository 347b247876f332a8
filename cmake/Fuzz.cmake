# The fuzzer of tools/fuzz. Only the parsers report their coverage; the rest is the sanitised build, from its cache.

set_source_files_properties(
    src/base/Utf8.cpp src/base/Bytes.cpp src/platform/net/Frame.cpp
    src/ui/text/Markup.cpp src/ui/text/RichLayout.cpp src/ui/text/HtmlLabel.cpp
    src/config/CellFormats.cpp src/config/Term.cpp src/config/Sheet.cpp
    src/features/login/servers/ServerList.cpp src/engine/files/Atlas.cpp src/engine/files/PropertyList.cpp
    # Unchecked, the header meets the definitions of the command line again, after those of the system headers.
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link;-Xclang;-fno-validate-pch;-Wno-macro-redefined")
add_program(fuzz tools/fuzz/Targets.cpp core client)
target_link_options(fuzz PRIVATE -fsanitize=fuzzer)

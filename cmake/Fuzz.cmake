# The fuzzer of tools/fuzz. Only the parsers report their coverage; the rest is the sanitised build, from its cache.

set_source_files_properties(
    src/base/Utf8.cpp src/base/Bytes.cpp src/base/Text.cpp src/platform/net/Frame.cpp
    src/ui/text/Markup.cpp src/ui/text/RichLayout.cpp src/ui/text/HtmlLabel.cpp src/ui/text/HtmlUtil.cpp
    src/config/CellFormats.cpp src/config/Term.cpp src/config/Sheet.cpp src/config/Csv.cpp
    src/features/login/servers/ServerList.cpp src/engine/files/Atlas.cpp src/engine/files/PropertyList.cpp
    src/ui/layout/LayoutStore.cpp src/ui/layout/Placement.cpp src/platform/formats/Documents.cpp
    src/platform/formats/Archive.cpp src/platform/formats/PackageManifest.cpp src/app/update/UpdateService.cpp
    src/app/update/ClientVersion.cpp src/features/login/account/QrLogin.cpp
    src/platform/window/PngDecoder.cpp src/platform/window/JpegDecoder.cpp src/platform/window/Image.cpp
    # Unchecked, the header meets the definitions of the command line again, after those of the system headers.
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link;-Xclang;-fno-validate-pch;-Wno-macro-redefined")
add_program(fuzz tools/fuzz/Targets.cpp core client)
target_link_options(fuzz PRIVATE -fsanitize=fuzzer)
# The table generator shares the CSV tokenizer, whose coverage counters need the fuzzer's runtime.
target_link_options(tablegen PRIVATE -fsanitize=fuzzer-no-link)

/*
 * Prefixes a message with the bare file name and line of its call, then passes it to the
 * redirected sink or, without one, to stderr.
 */
#include "base/Log.h"

#include <cstdio>

void Log::redirect(std::function<void(std::string_view)> sink) {
    getInstance().sink_ = std::move(sink);
}

void Log::write(const std::source_location& where, std::string_view format, fmt::format_args args) {
    // Without a slash, `rfind` gives `npos`, and `npos + 1` wraps to 0, which keeps the whole
    // name.
    const std::string_view path = where.file_name();
    const std::string line =
        fmt::format("[\"{}\":{}]\t{}", path.substr(path.rfind('/') + 1), where.line(), fmt::vformat(format, args));
    if (const auto& sink = getInstance().sink_) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

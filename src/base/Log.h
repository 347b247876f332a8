#pragma once

#include <fmt/format.h>
#include <functional>
#include <source_location>
#include <string_view>

#include "base/Singleton.h"

/// Diagnostic lines, each with the file and line of its call. Nothing is formatted while the log is closed.
class Log : public Singleton<Log> {
public:
    static void open() { getInstance().open_ = true; }
    static void close() { getInstance().open_ = false; }
    static bool isOpen() { return getInstance().open_; }

    /// Sends lines to `sink` instead of the standard error stream.
    static void redirect(std::function<void(std::string_view)> sink);
    static void write(const std::source_location& where, std::string_view format, fmt::format_args args);

private:
    bool open_ = false;
    std::function<void(std::string_view)> sink_;
};

/// A format text, checked against its arguments when compiled, with the place where it was written.
template <class... Args>
struct LogFormat {
    template <size_t N>
    consteval LogFormat(const char (&format)[N], std::source_location place = std::source_location::current())
        : text(format), where(place) {
        [[maybe_unused]] fmt::format_string<const Args&...> checked(format);
    }

    std::string_view text;
    std::source_location where;
};

/// `gprint("item {} has no row", id)`.
template <class... Args>
void gprint(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
    if (Log::isOpen()) Log::write(format.where, format.text, fmt::make_format_args(args...));
}

/// As `gprint`, for input that had to be skipped or an operation that failed.
template <class... Args>
void logWarning(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
    if (Log::isOpen()) Log::write(format.where, "warning: " + std::string(format.text), fmt::make_format_args(args...));
}

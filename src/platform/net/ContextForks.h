#pragma once

namespace asio {
class io_context;
}
class Owner;

/// Tells the context of each fork for as long as `owner` lives: its kernel poll set is the parent's until then, and the
/// child takes its own.
void watchForks(const Owner& owner, asio::io_context& context);

/*
 * Passes the three phases of a fork to asio's notify_fork; the context is captured by reference,
 * so it must outlive the watch.
 */
#include "platform/net/ContextForks.h"

#include <asio/io_context.hpp>

#include "base/Forking.h"

void watchForks(const Owner& owner, asio::io_context& context) {
    forking::watch(owner, {.prepare = [&context] { context.notify_fork(asio::io_context::fork_prepare); },
                           .parent = [&context] { context.notify_fork(asio::io_context::fork_parent); },
                           .child = [&context] { context.notify_fork(asio::io_context::fork_child); }});
}

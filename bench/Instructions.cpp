/*
 * Counts a thread's instructions through one Linux perf event, held from constructor to
 * destructor; if opening it fails, the negative descriptor turns start and stop into no-ops and
 * leaves each reading empty.
 */
#include "Instructions.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

InstructionCounter::InstructionCounter() {
    perf_event_attr attributes{};
    attributes.size = sizeof attributes;
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.disabled = 1;
    // User space only: the most that a kernel allows an unprivileged process to count of itself.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread on whichever processor it runs, so construct
    // the counter on the thread to be measured.
    descriptor_ = static_cast<int>(::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

InstructionCounter::~InstructionCounter() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void InstructionCounter::start() {
    if (descriptor_ >= 0) ::ioctl(descriptor_, PERF_EVENT_IOC_ENABLE, 0);
}

void InstructionCounter::stop() {
    if (descriptor_ >= 0) ::ioctl(descriptor_, PERF_EVENT_IOC_DISABLE, 0);
}

std::optional<double> InstructionCounter::count() const {
    uint64_t counted = 0;
    // With read_format left at zero, a read yields one 64-bit value.
    if (descriptor_ < 0 || ::read(descriptor_, &counted, sizeof counted) != sizeof counted) return {};
    return static_cast<double>(counted);
}

std::optional<double> InstructionCounter::since(const std::optional<double>& before) const {
    const std::optional<double> now = count();
    if (!now || !before) return {};
    return *now - *before;
}

std::optional<double> InstructionCounter::per(double parts) const {
    const std::optional<double> counted = count();
    // Guards the division: 3000 counted over 1200 parts gives 2.5, over 0 parts nothing.
    if (!counted || parts <= 0) return {};
    return *counted / parts;
}

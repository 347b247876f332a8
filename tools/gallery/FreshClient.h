#pragma once

namespace gallery {

/// While it lives, the process holds a client that is not booted yet, with an empty user folder, no sound, a manual
/// clock and seeded chance: for the gallery and the benchmarks. Declare it before anything that uses the client.
class FreshClient {
public:
    FreshClient();
    FreshClient(const FreshClient&) = delete;
    FreshClient& operator=(const FreshClient&) = delete;
    ~FreshClient();
};

/// The same, booted.
struct BootedClient : FreshClient {
    BootedClient();
};

}  // namespace gallery

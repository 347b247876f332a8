#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Stage.h"
#include "platform/Files.h"
#include "support/Sandbox.h"

/// A bare stage, with the scratch folder as its first resource folder.
class EngineFixture : public testing::Test {
protected:
    EngineFixture() { Files::getInstance().addSearchFolder(scratchFolder()); }

    void pass(float seconds) {
        for (long frames = std::lround(seconds * 10); frames > 0; --frames) stage.tick(0.1f);
    }
    /// A callback that writes `word` into `log`.
    auto note(const std::string& word) {
        return [this, word](auto&&...) { log += log.empty() ? word : " " + word; };
    }
    std::string takeLog() { return std::exchange(log, {}); }

    Stage& stage = Stage::getInstance();
    Node& root = stage.getRoot();
    std::string log;
};

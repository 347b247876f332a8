#pragma once

#include <fmt/format.h>

#include "engine/Stage.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "ui/basics/Nodes.h"

/// Puts single widgets on the screen and moves a finger over them.
class WidgetTest : public ClientTest {
protected:
    template <class T>
    static T& show(std::unique_ptr<T> widget) {
        return ui::addCentered(LayerManager::uiLayer(), std::move(widget));
    }

    /// Drags in ten steps, a frame each, and lets go while still moving.
    static void fling(const Node& from, Vec2 way) {
        stage().touchUp(pull(from, way));
        frame();
    }

    /// The same, but comes to rest before letting go.
    static void drag(const Node& from, Vec2 way) {
        const Vec2 end = pull(from, way);
        advance(0.5);
        stage().touchUp(end);
        frame();
    }

    static Stage& stage() { return Stage::getInstance(); }

    /// What the widgets have reported since the last call.
    Texts reports() { return std::exchange(reports_, {}); }
    auto report(const std::string& what) {
        return [this, what](const auto&... values) { reports_.push_back((what + ... + fmt::format(" {}", values))); };
    }

private:
    static Vec2 pull(const Node& from, Vec2 way) {
        const Vec2 start = from.getWorldBox().center();
        stage().touchDown(start);
        for (int step = 1; step <= 10; ++step) {
            stage().touchMove(start + way * step / 10);
            advance(0.025);
        }
        return start + way;
    }

    Texts reports_;
};

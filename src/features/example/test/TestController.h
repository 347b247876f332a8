#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class TestView;

/// The template of a feature, which docs/adding-a-feature.md walks through. It is not in the list of features, so the
/// game never starts it. Its requests go out by the generated senders of "proto/example.send.h".
class TestController : public Controller<TestController> {
public:
    void init();

private:
    PanelOpener<TestView> panel_;
};

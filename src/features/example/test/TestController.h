#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class TestView;

namespace moxproto {
class m_example_fetch_toc;
class m_example_info_toc;
}  // namespace moxproto

/// The template of a feature, which docs/adding-a-feature.md walks through. It is not in the list of features, so the
/// game never starts it.
class TestController : public Controller<TestController> {
public:
    void init();

    static void m_example_info_tos();
    static void m_example_fetch_tos();

private:
    void m_example_info_toc(const moxproto::m_example_info_toc& reply);
    void m_example_fetch_toc(const moxproto::m_example_fetch_toc& reply);

    PanelOpener<TestView> panel_;
};

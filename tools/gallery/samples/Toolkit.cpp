#include "gallery/Samples.h"
#include "gallery/WidgetsView.h"
#include "ui/windows/AlertView.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "WidgetsView", .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<WidgetsView>()); }},
    {.name = "RuleDescView", .request = {.data = 26}},
    {.name = "AlertView",
     .open =
         [](LocalWorld&) {
             ui::confirm(
                 "确定花费10钻石购买一次挑战次数？", [] {}, "sample");
         }},
};

}  // namespace
}  // namespace gallery

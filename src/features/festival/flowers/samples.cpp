#include "gallery/Samples.h"
#include "features/festival/FestivalEvents.h"
#include "features/festival/flowers/FlowerViews.h"
#include "game/social/SocialEvents.h"

namespace gallery {
namespace {

OpenCloseRequest giftOf999() {
    OpenCloseRequest request;
    request.options = ReceivedFlowers{.num = 999, .model = roses::NAMED, .role_name = "云中客", .role_id = 900001};
    return request;
}

OpenCloseRequest cardFor() {
    OpenCloseRequest request{.type = roses::ROSE_99};
    request.options = OtherRole{.role_id = 900001, .role_name = "云中客"};
    return request;
}

const Samples flowersSamples{
    {.name = "ReceiveFlowerView", .request = giftOf999()},
    {.name = "FlowerView", .request = cardFor()},
    {.name = "SelectFlowerTarget", .request = {.type = roses::ROSE_999}},
    // The two midnights end the flower round; nothing pushes the boards, which the panel asks for as it opens and as a
    // tab is chosen.
    {.name = "MiscRankView",
     .differsOnReopening = "it shows the round it asked for, which has ended; a reopening asks for the new round's"},
};

}  // namespace
}  // namespace gallery

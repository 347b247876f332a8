/*
 * Builds a title's banner from its table row: url names the looping effect, and url2 may add a
 * still picture on top.
 */
#include "game/animation/TitleEffect.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Effects.h"
#include "platform/Files.h"
#include "tables/titleVO.h"
#include "ui/basics/Nodes.h"

namespace AnimationManager {

std::unique_ptr<AnimationView> showTitleEffect(int64_t titleId) {
    const auto title = gameconfig::titleVO().find(titleId);
    // The row is tested first, since the other tests read from it.
    if (!title || isSkinMissing(TYPE_EFFECT, title->url()) || !descriptorOf(TYPE_EFFECT, title->url())) return nullptr;
    auto effect = showEffect(title->url());
    addTitlePicture(*effect, titleId);
    return effect;
}

void addTitlePicture(Node& effect, int64_t titleId) {
    const auto title = gameconfig::titleVO().find(titleId);
    if (!title || isOneOf(title->url2(), {"", "0"})) return;
    // The form is name#x#y: "a#10#-5" puts a.png at (10, -5).
    auto fields = text::split(title->url2(), "#");
    // Pads a short entry, so that reading the coordinates stays within the vector.
    fields.resize(3);
    const std::string path = "moduleImgs/titlepic/" + fields[0] + ".png";
    const Vec2 position(text::toReal(fields[1]).value_or(0), text::toReal(fields[2]).value_or(0));
    if (Files::getInstance().exists(path)) ui::addChild(effect, ui::newSpr(path), position);
}

}  // namespace AnimationManager

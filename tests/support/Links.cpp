/*
 * Walks the whole node tree for a link with the wanted words and touches the centre of its box.
 */
#include "support/Links.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "engine/Stage.h"
#include "ui/text/HtmlLabel.h"

void tapLink(std::string_view words) {
    Stage& stage = Stage::getInstance();
    std::optional<Vec2> point;
    stage.getRoot().forEachNode([&](Node& node) {
        const auto* label = dynamic_cast<HtmlLabel*>(&node);
        if (!label || !label->isShown()) return;
        for (const auto& link : label->getLinkAreas()) {
            // Goes on after a match, so of several such links the one visited last is touched.
            if (text::contains(link.text, words)) point = label->convertToWorldSpace(link.box.center());
        }
    });
    ASSERT_TRUE(point) << "no link reads \"" << words << "\"";
    stage.tap(*point);
    stage.tick(0);
}

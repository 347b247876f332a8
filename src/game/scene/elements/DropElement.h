/*
 * Declares the element for a dropped thing, which keeps the server's message and draws itself from
 * it.
 */
#pragma once

#include "game/scene/elements/SceneElement.h"
#include "proto/map.pb.h"

/// An item or money on the ground.
class DropElement : public SceneElement {
public:
    DropElement() : SceneElement(ElementsManager::TYPE_DROP) {}

    void updateData(const moxproto::p_map_dropthing& drop);
    Rect bodyBox() const override;

    // `updateData` must fill this before it redraws.
    moxproto::p_map_dropthing dropInfo;

protected:
    void dress() override;
    void updateHead() override;

private:
    Handle<Node> icon_;
};

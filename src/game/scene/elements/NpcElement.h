#pragma once

#include <string>

#include "game/scene/elements/SceneElement.h"

struct NpcData {
    int64_t npcid = 0;
    Cell pos;
};

/// An NPC, with the mark of its quests. NPCs come from the tables, not from the server.
class NpcElement : public SceneElement {
public:
    NpcElement() : SceneElement(ElementsManager::TYPE_NPC) {}

    void updateData(const NpcData& data);
    /// Works out the quest mark anew.
    void checkNpcSign();
    /// Shows `effect` over the head in place of the quest mark until `removeEff`, whenever the NPC is drawn.
    void addEff(const std::string& effect);
    void removeEff();

    NpcData ndata;

protected:
    void dress() override;
    void updateHead() override;

private:
    std::string effect_;
};

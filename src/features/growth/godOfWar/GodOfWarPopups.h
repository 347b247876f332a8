#pragma once

#include <cstdint>

class BaseLayer;

/// The box of a bought skill of the pet (kind 1 stun, 2 attack speed): its name, the item that activates it and what
/// it does; "购买" while it is not owned. One at a time in `tab`, which places it at "popup"; a touch outside ends it.
void showPetSkillPopup(BaseLayer& tab, int kind, bool owned);
/// The spirit dog's pick-up skill: what it does and where it comes from, from the two pieces of its text.
void showPickSkillPopup(BaseLayer& tab);
/// The spirit dog's appearance; "购买" while none is bought.
void showSkinPopup(BaseLayer& tab, bool hasSkin);

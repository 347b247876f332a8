/*
 * Holds the bodies of the hook table's constructor and destructor.
 */
#include "features/mainScreen/skillBar/SkillBarHooks.h"

SkillBarHooks::SkillBarHooks() = default;
SkillBarHooks::~SkillBarHooks() = default;

#include "game/scene/SceneHooks.h"

SceneHooks::SceneHooks() = default;
SceneHooks::~SceneHooks() = default;

#pragma once
#include "platform/core/Engine.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"

namespace vx {

// Reaches the parts of an engine that components, game objects, transforms and the content
// loader work through; game code uses the Engine, Component and GameObject interfaces instead.
class EngineParts {
  public:
    static ObjectLife& objects(Engine& e) { return *e.life_; }
    static ObjectIndex& index(Engine& e) { return *e.index_; }
    static SceneLoader& scenes(Engine& e) { return *e.scenes_; }
    static Scheduler& scheduler(Engine& e) { return *e.scheduler_; }
};

}  // namespace vx

/*
 * Steps the registered animators and then the clip players on each Animate call, and caches loaded
 * controllers by file name. Controller and Preload fill the same cache, but only Controller stores
 * a failed load, as a null entry that later calls return without reading or logging again.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"

namespace vx {

namespace {

// Entries added during the loop wait for the next frame.
template <class T>
void StepAll(std::vector<Ref<T>>& list, float deltaTime) {
    bool dead = false;
    // An index stays valid even if a step appends an entry and the vector reallocates, which an
    // iterator would not. Null entries are only noted here and erased after the loop, so positions
    // don't shift under it.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        T* c = list[i].get();
        if (!c) {
            dead = true;
            continue;
        }
        if (c->isActiveAndEnabled()) c->Advance(deltaTime);
    }
    if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(const std::string& file) {
    if (auto it = controllers_.find(file); it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> c;
    try {
        c = AnimatorController::LoadFile(engine_->ContentPath(file), file);
    } catch (const ContentError& e) {
        engine_->log().Write(std::string("Animator controller couldn't be loaded: ") + e.what());
    }
    controllers_.emplace(file, c);
    return c;
}

void AnimationSystem::Preload(const std::string& file) {
    // count also finds the null entry of an earlier failure, so a bad file isn't tried again here.
    if (file.empty() || controllers_.count(file)) return;
    try {
        controllers_.emplace(file, AnimatorController::LoadFile(engine_->ContentPath(file), file));
    } catch (const ContentError&) {
        // Not cached: the first use reads it again and logs what is wrong.
    }
}

void AnimationSystem::Add(Animator* animator) {
    if (animator) animators_.emplace_back(animator);
}

void AnimationSystem::Add(Animation* player) {
    if (player) players_.emplace_back(player);
}

void AnimationSystem::Animate(float deltaTime) {
    StepAll(animators_, deltaTime);
    StepAll(players_, deltaTime);
}

}  // namespace vx

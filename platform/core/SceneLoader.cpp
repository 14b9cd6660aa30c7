/*
 * Finds scenes in the build list, reads them and swaps them in for the running one. A request
 * either stores a build entry to be read at the frame's end, or builds the scene at once and,
 * inside a frame or a scene switch, parks the result until then. FinishLoads counts down the
 * background loads and then carries out the stored request, and every path ends in ActivateScene.
 * At most one of pendingLoad_ and preparedScene_ is set, because storing one clears the other.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/core/ContentLoader.h"
#include "platform/core/InputFile.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Preferences.h"

namespace vx {

namespace {

// Also the divisor of the progress value, so it must stay above zero.
constexpr int kAsyncLoadFrames = 10;

}  // namespace

// A missing file keeps the current list, while an unreadable one logs the error and leaves the
// list empty.
void SceneLoader::LoadBuildList() {
    const std::string path = engine_.ContentPath("build.json");
    if (InputFile::Look(path).kind == InputFile::Kind::Missing) return;
    try {
        buildList_ = ContentLoader::ReadBuildList(path, "build.json");
    } catch (const ContentError& e) {
        engine_.log().Write(e.what());
        buildList_.clear();
    }
}

// Names are searched before aliases: if the first entry has the alias "Menu" and the second is
// named "Menu", the second is returned. The pointer leads into buildList_ and lasts only until
// that list is replaced.
const BuildEntry* SceneLoader::FindScene(const std::string& nameOrAlias) const {
    for (const auto& e : buildList_) {
        if (e.name == nameOrAlias) return &e;
    }
    for (const auto& e : buildList_)
        for (const auto& a : e.aliases)
            if (a == nameOrAlias) return &e;
    return nullptr;
}

const BuildEntry* SceneLoader::FindScene(int buildIndex) const {
    for (const auto& e : buildList_)
        if (e.index == buildIndex) return &e;
    return nullptr;
}

// Only the entry is stored here. The file is read in FinishLoads, so a bad file shows up in the
// log then, not to this caller. An unknown name leaves an earlier request in place.
void SceneLoader::LoadScene(const std::string& nameOrAlias) {
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        engine_.log().Write("Scene '" + nameOrAlias +
                            "' couldn't be loaded because it is not in the build list");
        return;
    }
    DiscardPreparedScene();  // the last request of a frame wins
    pendingLoad_ = *e;
}

void SceneLoader::LoadScene(int buildIndex) {
    const BuildEntry* e = FindScene(buildIndex);
    if (!e) {
        engine_.log().Write("Scene with build index " + std::to_string(buildIndex) +
                            " couldn't be loaded because it is not in the build list");
        return;
    }
    DiscardPreparedScene();
    pendingLoad_ = *e;
}

// The returned operation is shared with asyncLoads_, so the load goes on even if the caller drops
// it. An unknown scene gives an operation that is already done and failed, which lets a caller
// waiting on isDone move on.
std::shared_ptr<AsyncLoad> SceneLoader::LoadSceneAsync(const std::string& nameOrAlias) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = nameOrAlias;
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        engine_.log().Write("Scene '" + nameOrAlias +
                            "' couldn't be loaded because it is not in the build list");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    op->framesTotal = op->framesLeft = kAsyncLoadFrames;
    asyncLoads_.push_back(op);
    return op;
}

// True means the scene was built, not that it is active already: during a frame the switch comes
// later.
bool SceneLoader::LoadSceneNow(const std::string& nameOrAlias) {
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        engine_.log().Write("Scene '" + nameOrAlias +
                            "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return SwitchToScene(e->file, e->name, e->index);
}

// Build index -1 marks a scene that was loaded by file rather than from the build list.
bool SceneLoader::LoadSceneFile(const std::string& file, const std::string& sceneName) {
    return SwitchToScene(file, sceneName, -1);
}

void SceneLoader::FinishLoads() {
    if (!asyncLoads_.empty()) {
        // A copy: the handlers of a scene that finishes loading may start other loads.
        const auto loads = asyncLoads_;
        for (const auto& load : loads) {
            AsyncLoad& op = *load;
            if (op.framesLeft > 0) --op.framesLeft;
            // With 10 frames the first pass gives 0.9 * 1 / 10 = 0.09 and the tenth gives 0.9. It
            // stays there until the scene may activate, and 1.0 is set only after the attempt.
            op.progress = 0.9f * static_cast<float>(op.framesTotal - op.framesLeft) /
                          static_cast<float>(op.framesTotal);
            // A stored request goes first, so a ready background load waits for a later pass. This
            // is tested for each load, since a scene activated earlier in this loop may have made
            // a new request.
            if (op.framesLeft > 0 || !op.allowSceneActivation || pendingLoad_ || preparedScene_)
                continue;
            const BuildEntry* e = FindScene(op.scene);
            op.failed = !(e && PerformSceneLoad(BuildEntry(*e)));
            op.progress = 1.0f;
            op.isDone = true;
            // Removed by value, because handlers may have added to the list during the load.
            asyncLoads_.erase(std::remove(asyncLoads_.begin(), asyncLoads_.end(), load),
                              asyncLoads_.end());
        }
    }
    // The request is taken out and its slot emptied before the load runs, so a request made by the
    // new scene's handlers is kept for the next pass instead of being wiped.
    if (pendingLoad_) {
        BuildEntry e = *pendingLoad_;
        pendingLoad_.reset();
        PerformSceneLoad(e);
    } else if (preparedScene_) {
        PreparedScene p = std::move(*preparedScene_);
        preparedScene_.reset();
        ActivateScene(std::move(p));
    }
}

bool SceneLoader::PerformSceneLoad(const BuildEntry& entry) {
    PreparedScene p;
    if (!BuildSceneInert(entry.file, entry.name, entry.index, p)) return false;
    ActivateScene(std::move(p));
    return true;
}

// A failed build returns before any stored request is touched, so the earlier request still
// stands.
bool SceneLoader::SwitchToScene(const std::string& file, const std::string& name, int index) {
    PreparedScene p;
    if (!BuildSceneInert(file, name, index, p)) return false;
    if (engine_.inFrame() || sceneBusy_) {
        // Asked from a handler: the scene is built and checked now, so the caller gets an honest
        // answer, but the switch waits for the frame's end; tearing down the running scene
        // under the caller would free objects that are still on the stack.
        DiscardPreparedScene();
        pendingLoad_.reset();
        preparedScene_ = std::move(p);
        return true;
    }
    ActivateScene(std::move(p));
    return true;
}

bool SceneLoader::BuildSceneInert(const std::string& file, const std::string& name, int index,
                                  PreparedScene& out) {
    // Built inert first: a bad file leaves the current scene untouched.
    try {
        ContentLoader loader(engine_);
        out.roots = loader.BuildScene(file);
    } catch (const ContentError& e) {
        engine_.log().Write(std::string("Scene '") + name + "' couldn't be loaded: " + e.what());
        return false;
    }
    out.name = name;
    out.index = index;
    // Only a successful build uses up a handle, and the handle of a discarded scene is not given
    // out again.
    out.handle = nextSceneHandle_++;
    return true;
}

// The prepared objects must go back through DiscardInert; resetting the optional alone would only
// drop the pointers to them.
void SceneLoader::DiscardPreparedScene() {
    if (!preparedScene_) return;
    engine_.life_->DiscardInert(preparedScene_->roots);
    preparedScene_.reset();
}

// The old objects go first, then the active name, index and handle change, and only then are the
// new roots committed. Code run by Commit or NotifySceneLoaded therefore reads the new scene's
// identity. While sceneBusy_ is set, SwitchToScene parks its scene instead of starting a second
// switch inside this one.
void SceneLoader::ActivateScene(PreparedScene p) {
    sceneBusy_ = true;
    ObjectLife& life = *engine_.life_;
    life.DestroySceneObjects();
    activeSceneHandle_ = p.handle;
    activeSceneName_ = p.name;
    activeSceneIndex_ = p.index;
    sceneLoads_.push_back(p.name);
    // Every scene switch comes through here, deferred and background loads included.
    FoldPrefsForSceneLoad();
    life.Commit(p.roots, p.handle);
    life.NotifySceneLoaded(p.name);
    sceneBusy_ = false;
}

void SceneLoader::FoldPrefsForSceneLoad() {
    if (engine_.prefs_) engine_.prefs_->MaintainAfterLoad();
}

// Returns null after logging when the file can't be read. Nothing is stored here; templates_ gains
// entries through CacheTemplate.
GameObject* SceneLoader::LoadTemplate(const std::string& file) {
    if (GameObject* cached = CachedTemplate(file)) return cached;
    try {
        ContentLoader loader(engine_);
        return loader.LoadTemplate(file);
    } catch (const ContentError& e) {
        engine_.log().Write(std::string("Template couldn't be loaded: ") + e.what());
        return nullptr;
    }
}

// The file name is kept even when loading fails, with a null root.
Prefab SceneLoader::GetPrefab(const std::string& file) {
    Prefab p;
    p.file = file;
    p.root = LoadTemplate(file);
    return p;
}

GameObject* SceneLoader::CachedTemplate(const std::string& file) const {
    auto it = templates_.find(file);
    return it == templates_.end() ? nullptr : it->second.get();
}

void SceneLoader::CacheTemplate(const std::string& file, GameObject* root) {
    templates_[file] = root;
}

}  // namespace vx

#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// An animator whose graph is missing or bad only logs when it first runs; a check names it.
void CheckAnimatorGraphs(Engine& engine, const GameObject* root, const std::string& file,
                         std::vector<std::string>& errors) {
    for (const Animator* a : root->GetComponentsInChildren<Animator>(true)) {
        if (a->controller.empty()) continue;
        try {
            AnimatorController::LoadFile(engine.ContentPath(a->controller), a->controller);
        } catch (const ContentError& err) {
            errors.push_back(file + ": " + a->gameObject()->Path() + ": animator graph '" +
                             a->controller + "' is bad: " + err.what());
        }
    }
}

// The .json files anywhere under contentDir/folder, relative to contentDir, sorted.
std::vector<std::string> JsonFilesUnder(const std::string& contentDir, const char* folder) {
    std::vector<std::string> files;
    const fs::path root = fs::path(contentDir) / folder;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), contentDir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> ContentCheck::Run(const std::string& contentDir) {
    std::vector<std::string> errors;
    EngineConfig cfg;
    cfg.contentDir = contentDir;
    Engine engine(cfg);
    // The clip list is read on first use and reports through the log, so read it before the
    // scenes that name clips.
    if (auto* audio = engine.system<AudioSystem>()) audio->FindClip("");
    for (const auto& line : engine.log().Lines()) errors.push_back(line);
    const std::string build = contentDir + "/build.json";
    if (fs::exists(build)) {
        try {
            for (const BuildEntry& e : ContentLoader::ReadBuildList(build, "build.json")) {
                try {
                    ContentLoader loader(engine);
                    auto roots = loader.BuildScene(e.file);
                    for (const GameObject* r : roots)
                        CheckAnimatorGraphs(engine, r, e.file, errors);
                    EngineParts::objects(engine).DiscardInert(roots);
                } catch (const ContentError& err) {
                    errors.push_back(err.what());
                }
            }
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    for (const auto& f : JsonFilesUnder(contentDir, "templates")) {
        try {
            ContentLoader loader(engine);
            CheckAnimatorGraphs(engine, loader.LoadTemplate(f), f, errors);
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    // Animators load their graphs lazily and only log a bad one; a check reads every graph.
    for (const auto& f : JsonFilesUnder(contentDir, "animators")) {
        try {
            AnimatorController::LoadFile(engine.ContentPath(f), f);
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    return errors;
}

}  // namespace vx

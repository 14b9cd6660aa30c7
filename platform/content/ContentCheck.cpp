/*
 * Checks a content folder by really loading it and collecting failures as text. Run first confirms
 * the folder exists, then starts one Engine on it, reads the clip list, builds the listed scenes,
 * loads the templates and finally parses the animator graphs. A ContentError is caught around a
 * single scene, template or graph, so one bad file adds a message and the next is still tried. The
 * clip list must come first, because scenes refer to clips by name and its errors surface only in
 * the engine's log.
 */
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
#include "platform/core/InputFile.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// An animator whose graph is missing or bad only logs when it first runs; a check names it.
void CheckAnimatorGraphs(Engine& engine, const GameObject* root, const std::string& file,
                         std::vector<std::string>& errors) {
    for (const Animator* a : root->GetComponentsInChildren<Animator>(true)) {
        if (a->controller.empty()) continue;
        try {
            // The parsed graph is dropped; only whether LoadFile throws matters here.
            AnimatorController::LoadFile(engine.ContentPath(a->controller), a->controller);
        } catch (const ContentError& err) {
            errors.push_back(file + ": " + a->gameObject()->Path() + ": animator graph '" +
                             a->controller + "' is bad: " + err.what());
        }
    }
}

// The .json files anywhere under contentDir/folder, relative to contentDir, sorted. What cannot be
// walked or looked at (a loop of links, a name too long, a folder that is a file) is a problem.
std::vector<std::string> JsonFilesUnder(const std::string& contentDir, const char* folder,
                                        std::vector<std::string>& errors) {
    std::vector<std::string> files;
    const fs::path root = fs::path(contentDir) / folder;
    const InputFile::Probe probe = InputFile::Look(root.string());
    // A content folder may go without this subfolder, so its absence is no problem.
    if (probe.kind == InputFile::Kind::Missing) return files;
    if (probe.kind != InputFile::Kind::Folder) {
        errors.push_back(
            std::string(folder) + ": " +
            (probe.kind == InputFile::Kind::Unreadable ? probe.why : "expected a folder"));
        return files;
    }
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    // The error_code forms report failure through ec instead of throwing; a failed increment ends
    // the walk, and the files found so far are still returned.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json") continue;
        // With contentDir "content", the path "content/templates/ui/a.json" becomes
        // "templates/ui/a.json", the form used for loading and in messages.
        const std::string relative = path.lexically_relative(contentDir).generic_string();
        const InputFile::Probe entry = InputFile::Look(path.string());
        // A folder whose name ends in .json is passed over silently, yet the walk still goes into
        // it.
        if (entry.kind == InputFile::Kind::File)
            files.push_back(relative);
        else if (entry.kind != InputFile::Kind::Folder)
            errors.push_back(relative + ": " +
                             (entry.kind == InputFile::Kind::Unreadable ? entry.why
                              : entry.kind == InputFile::Kind::Missing  ? "a link to nothing"
                                                                        : "not a regular file"));
    }
    if (ec) errors.push_back(std::string(folder) + ": cannot be listed: " + ec.message());
    // Directory order is unspecified, so sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> ContentCheck::Run(const std::string& contentDir) {
    std::vector<std::string> errors;
    const InputFile::Probe folder = InputFile::Look(contentDir);
    if (folder.kind != InputFile::Kind::Folder) {
        errors.push_back(contentDir + ": " +
                         (folder.kind == InputFile::Kind::Missing      ? "no such folder"
                          : folder.kind == InputFile::Kind::Unreadable ? folder.why
                                                                       : "not a folder"));
        return errors;
    }
    EngineConfig cfg;
    cfg.contentDir = contentDir;
    Engine engine(cfg);
    // The clip list is read on first use and reports through the log, so read it before the
    // scenes that name clips.
    if (auto* audio = engine.system<AudioSystem>()) audio->FindClip("");
    // Whatever the engine has logged up to this point counts as a problem; lines logged later are
    // not collected.
    for (const auto& line : engine.log().Lines()) errors.push_back(line);
    const std::string build = contentDir + "/build.json";
    if (InputFile::Look(build).kind == InputFile::Kind::Missing) {
        errors.push_back("build.json: missing: a content folder lists its scenes there");
    } else {
        // Two levels of try: the inner one moves past a failing scene, the outer one handles a
        // build list that cannot be read at all.
        try {
            for (const BuildEntry& e : ContentLoader::ReadBuildList(build, "build.json")) {
                try {
                    ContentLoader loader(engine);
                    auto roots = loader.BuildScene(e.file);
                    for (const GameObject* r : roots)
                        CheckAnimatorGraphs(engine, r, e.file, errors);
                    // Comes after the graph check, which still walks these objects.
                    EngineParts::objects(engine).DiscardInert(roots);
                } catch (const ContentError& err) {
                    errors.push_back(err.what());
                }
            }
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    for (const auto& f : JsonFilesUnder(contentDir, "templates", errors)) {
        try {
            ContentLoader loader(engine);
            CheckAnimatorGraphs(engine, loader.LoadTemplate(f), f, errors);
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    // Animators load their graphs lazily and only log a bad one; a check reads every graph.
    for (const auto& f : JsonFilesUnder(contentDir, "animators", errors)) {
        try {
            // A bad graph here that a scene also uses is reported twice, once with the object's
            // path and once under its own name.
            AnimatorController::LoadFile(engine.ContentPath(f), f);
        } catch (const ContentError& err) {
            errors.push_back(err.what());
        }
    }
    return errors;
}

}  // namespace vx

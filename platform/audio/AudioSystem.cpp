/*
 * Loads the clip list on the first lookup, hands out shared clips by name, and tracks what is
 * sounding. Sources join through Add and report requests through Record, which stamps them with
 * the frame number and appends them to the event list. Playback then steps the active sources and
 * the point sounds by unscaled time. Point sounds have no source, so just their seconds left are
 * kept here.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/InputFile.h"
#include "platform/core/Reflection.h"

namespace vx {

namespace {

const char* kIndexFile = "audio/clips.json";

}  // namespace

void AudioSystem::LoadIndex() {
    if (indexLoaded_) return;
    // Set before reading, so a missing or bad list is not read again and its error is logged once
    // per system.
    indexLoaded_ = true;
    const std::string path = engine_->ContentPath(kIndexFile);
    // Running without a clip list is allowed: the map stays empty and nothing is logged.
    if (InputFile::Look(path).kind == InputFile::Kind::Missing) return;
    try {
        const json doc = ContentLoader::ParseFile(path, kIndexFile);
        if (!doc.is_object() || !doc.contains("clips"))
            throw ContentError(kIndexFile, "", "expected an object with \"clips\"");
        const json& list = doc["clips"];
        if (!list.is_array())
            throw ContentError(kIndexFile, "/clips",
                               "expected an array, got " + JsonTypeName(list));
        // Filled aside and moved into clips_ once the whole list has passed, so one bad entry
        // leaves no clips at all rather than part of the list.
        std::unordered_map<std::string, std::shared_ptr<AudioClip>> out;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string ptr = "/clips/" + std::to_string(i);
            const json& c = list[i];
            if (!c.is_object())
                throw ContentError(kIndexFile, ptr,
                                   "expected {name, length}, got " + JsonTypeName(c));
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "name" && it.key() != "length")
                    throw ContentError(kIndexFile, ptr + "/" + it.key(),
                                       "unknown key '" + it.key() + "'");
            if (!c.contains("name") || !c["name"].is_string() ||
                c["name"].get<std::string>().empty())
                throw ContentError(kIndexFile, ptr + "/name",
                                   "expected the clip's name as a non-empty string");
            // The type test comes first because get throws a json error on a non-number, which the
            // ContentError handler below would not catch.
            if (!c.contains("length") || !c["length"].is_number() ||
                !(c["length"].get<double>() > 0) || !(c["length"].get<double>() < 1e9))
                throw ContentError(kIndexFile, ptr + "/length",
                                   "expected the clip's length in seconds, above 0");
            const std::string name = c["name"];
            auto clip = std::make_shared<AudioClip>(name, c["length"].get<float>());
            // emplace keeps the first entry and reports false for a repeated name.
            if (!out.emplace(name, std::move(clip)).second)
                throw ContentError(kIndexFile, ptr + "/name", "duplicate clip '" + name + "'");
        }
        clips_ = std::move(out);
    } catch (const ContentError& e) {
        engine_->log().Write(std::string("Audio clip list couldn't be loaded: ") + e.what());
    }
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& name) {
    LoadIndex();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    auto clip = FindClip(name);
    if (!clip)
        engine_->log().Write("Audio clip '" + name + "' is not in " + std::string(kIndexFile));
    return clip;
}

void AudioSystem::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    if (!clip) {
        engine_->log().Write("PlayClipAtPoint: no clip to play");
        return;
    }
    Record("atPoint", clip->name(), "", volume, position);
    pointSounds_.push_back(clip->length());
}

void AudioSystem::Record(const std::string& kind, const std::string& clip,
                         const std::string& source, float volume, const Vector3& position) {
    events_.push_back({engine_->frameCount(), kind, clip, source, volume, position});
}

void AudioSystem::Add(AudioSource* source) {
    if (source) sources_.emplace_back(source);
}

void AudioSystem::Playback() {
    const float dt = engine_->unscaledDeltaTime();
    bool dead = false;
    for (const auto& ref : sources_) {
        AudioSource* s = ref.get();
        // A source that is gone is only noted here and erased after the loop, since erasing now
        // would invalidate the iteration.
        if (!s) {
            dead = true;
            continue;
        }
        if (s->isActiveAndEnabled()) s->Advance(dt);
    }
    if (dead) std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    // Point sounds have no pitch, so they run down by plain frame time: a 0.3 s clip at 0.1 s
    // steps lasts about three frames.
    for (float& left : pointSounds_) left -= dt;
    std::erase_if(pointSounds_, [](float left) { return left <= 0; });
}

}  // namespace vx

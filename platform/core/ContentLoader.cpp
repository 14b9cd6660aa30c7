/*
 * Turns JSON scene and template files into trees of inert game objects. The tree is built first,
 * with component entries noted in pending_, and fields are set afterwards, because a reference by
 * path can point at an object that comes later in the file. The noted entries point into doc_, so
 * the parsed document must stay unchanged until then. A template used inside a file is loaded by a
 * nested loader linked to its outer one, then copied into place. When building fails, the roots
 * made so far are discarded before the error goes on. The build list reader is separate and
 * creates no objects.
 */
#include "platform/core/ContentLoader.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"
#include "platform/core/InputFile.h"
#include "platform/core/Reflection.h"

namespace vx {

using nlohmann::json;

namespace {

// BuildObject refuses a key outside this set, so a misspelt key is an error and not a value that
// silently does nothing. A new object key must be added here as well as read there.
const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer", "active",
                                           "position", "rotation", "scale", "components",
                                           "children", "template"};

std::string Expect(const json& j, const char* what) {
    return std::string("expected ") + what + ", got " + JsonTypeName(j);
}

// Inside a catch: what leaves the loader is a ContentError, whatever the JSON library threw.
[[noreturn]] void Rethrow(const std::string& file) {
    try {
        // A bare throw raises the exception the caller is handling; with none in flight it would
        // call std::terminate. Whatever is not a JSON exception, such as a ContentError with its
        // own pointer, passes through unchanged.
        throw;
    } catch (const json::exception& e) {
        throw ContentError(file, "", e.what());
    }
}

}  // namespace

json ContentLoader::ParseFile(const std::string& absolutePath, const std::string& display) {
    return InputFile::ReadJson(absolutePath, display);
}

std::vector<BuildEntry> ContentLoader::ReadBuildList(const std::string& absolutePath,
                                                     const std::string& display) {
    json doc = ParseFile(absolutePath, display);
    if (!doc.is_object() || !doc.contains("scenes"))
        throw ContentError(display, "", "expected an object with \"scenes\"");
    const json& scenes = doc["scenes"];
    if (!scenes.is_array()) throw ContentError(display, "/scenes", Expect(scenes, "an array"));
    std::vector<BuildEntry> out;
    // Names and aliases share one set, so a text stands for one scene at most. An alias equal to
    // its own scene's name is refused too, since the name goes in first.
    std::set<std::string> names;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string ptr = "/scenes/" + std::to_string(i);
        const json& s = scenes[i];
        if (!s.is_object()) throw ContentError(display, ptr, Expect(s, "an object"));
        BuildEntry e;
        // The build index is the position in the array, so reordering the file renumbers the
        // scenes.
        e.index = static_cast<int>(i);
        // On a const json, operator[] with a missing key is undefined behaviour, so contains is
        // tested before the value is read.
        if (!s.contains("name") || !s["name"].is_string())
            throw ContentError(display, ptr + "/name", "expected the scene's name as a string");
        if (!s.contains("file") || !s["file"].is_string())
            throw ContentError(display, ptr + "/file", "expected the scene's file as a string");
        e.name = s["name"];
        e.file = s["file"];
        if (s.contains("aliases")) {
            const json& a = s["aliases"];
            if (!a.is_array()) throw ContentError(display, ptr + "/aliases", Expect(a, "an array"));
            for (size_t k = 0; k < a.size(); ++k) {
                if (!a[k].is_string())
                    throw ContentError(display, ptr + "/aliases/" + std::to_string(k),
                                       Expect(a[k], "a string"));
                e.aliases.push_back(a[k]);
            }
        }
        if (!names.insert(e.name).second)
            throw ContentError(display, ptr + "/name", "duplicate scene name '" + e.name + "'");
        for (const auto& al : e.aliases)
            if (!names.insert(al).second)
                throw ContentError(display, ptr + "/aliases", "duplicate scene name '" + al + "'");
        out.push_back(std::move(e));
    }
    return out;
}

namespace {
// The first object, depth first, whose names joined by '/' spell `path` (which starts after a
// '/'): the first of equal names wins, as lookups by name do. Only the branches that spell the
// path are walked, so a file's references cost nothing for the objects nobody names.
GameObject* FindByPath(const std::vector<GameObject*>& level, std::string_view path) {
    for (GameObject* g : level) {
        const std::string_view name = g->name;
        // For the path "Root/Arm", an object named "Root" passes here and its children are
        // searched for "Arm". One named "Roo" passes too, but the next character is 't' and not
        // '/', so it is skipped below. A path shorter than the name fails here, which keeps the
        // index below in range.
        if (path.substr(0, name.size()) != name) continue;
        if (path.size() == name.size()) return g;
        if (path[name.size()] != '/') continue;
        // A branch that spells the start but not the rest does not end the search: a later sibling
        // of the same name still gets its turn.
        if (GameObject* found = FindByPath(g->children(), path.substr(name.size() + 1)))
            return found;
    }
    return nullptr;
}
}  // namespace

LoadContext ContentLoader::MakeContext(const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    // Both callbacks capture this loader, so the context must not outlive it. roots_ is read when
    // a reference is resolved, not here, so it has to be filled before ApplyFields runs. A path
    // without a leading '/' gives nullptr.
    ctx.resolveObject = [this](const std::string& path) -> GameObject* {
        if (path.empty() || path[0] != '/') return nullptr;
        return FindByPath(roots_, std::string_view(path).substr(1));
    };
    ctx.loadTemplate = [this](const std::string& f) -> GameObject* {
        // Passing this loader as the outer one lets the nested load see the chain of files being
        // loaded. The template is only referred to, not placed in the tree, so no depth is added.
        ContentLoader nested(engine_, this);
        return nested.LoadTemplate(f);
    };
    return ctx;
}

void ContentLoader::AddComponents(GameObject* g, const json& list, const std::string& ptr,
                                  bool patchExisting) {
    if (!list.is_array()) throw ContentError(file_, ptr, Expect(list, "an array of components"));
    // On a template instance the n-th entry of a type patches the n-th such component of the
    // copy; anything beyond what the template has is added, as on a plain object.
    std::unordered_map<const TypeInfo*, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string cptr = ptr + "/" + std::to_string(i);
        const json& cj = list[i];
        if (!cj.is_object()) throw ContentError(file_, cptr, Expect(cj, "a component object"));
        if (!cj.contains("type") || !cj["type"].is_string())
            throw ContentError(file_, cptr + "/type", "expected the component's type as a string");
        const std::string typeName = cj["type"];
        const TypeInfo* type = Registry::Instance().Find(typeName);
        if (!type)
            throw ContentError(file_, cptr + "/type", "unknown component type '" + typeName + "'");
        Component* c = nullptr;
        // The object has its Transform from the start, so an entry for it sets fields on that one
        // and adds nothing.
        if (typeName == "Transform") {
            c = g->transform();
        } else if (patchExisting) {
            // With two components of one type in the template, the first entry skips none and
            // patches the first, the second skips one and patches the second, and a third finds no
            // match and is added below. IsA lets a component of a derived type count as a match,
            // while the counter goes by the type the entry names.
            size_t skip = seen[type]++;
            for (const auto& existing : g->components())
                if (existing->type().IsA(*type) && skip-- == 0) {
                    c = existing.get();
                    break;
                }
        }
        if (!c) c = EngineParts::objects(engine_).AddComponent(g, *type);
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean())
                throw ContentError(file_, cptr + "/enabled", Expect(cj["enabled"], "a boolean"));
            c->SetEnabled(cj["enabled"].get<bool>());
        }
        // Keeps a pointer to the entry inside doc_, not a copy. The JSON pointer goes along so
        // that errors found later can still name the place.
        pending_.push_back({c, &cj, cptr});
    }
}

void ContentLoader::Grow(size_t count, int height, int depth, const std::string& ptr) {
    objects_ += count;
    // The count is added before the test, so exactly kMaxObjects passes. A template of 200 objects
    // can be placed 250 times in an otherwise empty scene; the 251st copy throws.
    if (objects_ > kMaxObjects)
        throw ContentError(file_, ptr,
                           "more than " + std::to_string(kMaxObjects) +
                               " objects with the templates it uses expanded");
    // Gives the level of the deepest object added, counted from the scene's roots. With base_ 0, a
    // tree of height 3 placed at depth 2 reaches level 4.
    if (base_ + depth + height - 1 > kMaxObjectDepth)
        throw ContentError(file_, ptr,
                           "objects nest more than " + std::to_string(kMaxObjectDepth) +
                               " deep with the templates they use expanded");
}

GameObject* ContentLoader::BuildObject(const json& j, const std::string& ptr, GameObject* parent,
                                       int depth) {
    if (!j.is_object()) throw ContentError(file_, ptr, Expect(j, "an object"));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key()))
            throw ContentError(file_, ptr + "/" + it.key(), "unknown key '" + it.key() + "'");
    GameObject* g = nullptr;
    if (j.contains("template")) {
        const json& t = j["template"];
        if (!t.is_string())
            throw ContentError(file_, ptr + "/template", Expect(t, "a template file"));
        GameObject* tmpl = nullptr;
        try {
            // depth - 1 makes the nested file count on from here: for a template placed at depth 3
            // of a scene, base_ is 2, so the template's root is at level 3 and its children at
            // level 4.
            ContentLoader nested(engine_, this, depth - 1);
            tmpl = nested.LoadTemplate(t.get<std::string>());
        } catch (const ContentError& e) {
            // The new error points at the place in this file that uses the template; the nested
            // message, with its own file and pointer, stays in the text.
            throw ContentError(file_, ptr + "/template",
                               "template '" + t.get<std::string>() + "' is bad: " + e.what());
        }
        // Measured before the copy, so that a template that multiplies never gets built.
        size_t count = 0;
        int height = 0;
        // An explicit stack of objects and their levels, with the root at level 1. It counts the
        // loaded template's whole tree, including copies of other templates inside it, so a cached
        // template is measured as well.
        std::vector<std::pair<const GameObject*, int>> walk{{tmpl, 1}};
        while (!walk.empty()) {
            auto [o, level] = walk.back();
            walk.pop_back();
            ++count;
            height = std::max(height, level);
            for (const GameObject* c : o->children()) walk.emplace_back(c, level + 1);
        }
        Grow(count, height, depth, ptr + "/template");
        g = EngineParts::objects(engine_).CloneInert(tmpl);
    } else {
        // A name is required only without a template; a template copy already has one, which the
        // name key below may replace.
        if (!j.contains("name") || !j["name"].is_string())
            throw ContentError(file_, ptr + "/name", "expected the object's name as a string");
        Grow(1, 1, depth, ptr);
        g = EngineParts::objects(engine_).NewInertObject(j["name"]);
    }
    // Recorded right after creation, so a failure further down still finds the root to discard. A
    // child is attached to its parent at once instead, before its remaining keys are read and can
    // throw.
    if (!parent) created_.push_back(g);
    if (parent) {
        EngineParts::objects(engine_).SetParent(g, parent);
    }
    if (j.contains("name")) {
        if (!j["name"].is_string())
            throw ContentError(file_, ptr + "/name", Expect(j["name"], "a string"));
        g->name = j["name"];
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string())
            throw ContentError(file_, ptr + "/tag", Expect(j["tag"], "a string"));
        g->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        // The integer test comes first because get on a string or an object would throw a JSON
        // error without this pointer. Layers 0 and 31 pass, -1 and 32 are refused.
        if (!l.is_number_integer() || l.get<int64_t>() < 0 || l.get<int64_t>() > 31)
            throw ContentError(file_, ptr + "/layer", Expect(l, "a layer number from 0 to 31"));
        g->layer = l;
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            throw ContentError(file_, ptr + "/active", Expect(j["active"], "a boolean"));
        g->SetActive(j["active"].get<bool>());
    }
    // Only the codecs' number checks need it here; references resolve later, in ApplyFields.
    LoadContext ctx;
    ctx.file = file_;
    Transform* t = g->transform();
    if (j.contains("position")) {
        // Starts from the current value, which on a template copy is the template's; without the
        // key the transform is left alone.
        Vector3 v = t->localPosition();
        FieldCodec<Vector3>::Load(j["position"], v, ctx, ptr + "/position");
        t->SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
        Quaternion q = t->localRotation();
        FieldCodec<Quaternion>::Load(j["rotation"], q, ctx, ptr + "/rotation");
        t->SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        Vector3 v = t->localScale();
        FieldCodec<Vector3>::Load(j["scale"], v, ctx, ptr + "/scale");
        t->SetLocalScale(v);
    }
    // On a template copy the entries patch what is there, on a plain object they add. The object's
    // own components enter pending_ before its children's, and ApplyFields keeps that order.
    if (j.contains("components"))
        AddComponents(g, j["components"], ptr + "/components", j.contains("template"));
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array())
            throw ContentError(file_, ptr + "/children", Expect(ch, "an array of objects"));
        // Children listed beside a template are added next to those the copy brought along; they
        // never patch them, even when the names are equal.
        for (size_t i = 0; i < ch.size(); ++i)
            BuildObject(ch[i], ptr + "/children/" + std::to_string(i), g, depth + 1);
    }
    return g;
}

void ContentLoader::ApplyFields(const LoadContext& ctx) {
    for (const Pending& p : pending_) {
        const TypeInfo& type = p.component->type();
        for (auto it = p.data->begin(); it != p.data->end(); ++it) {
            const std::string& key = it.key();
            // AddComponents has already used these two keys, so they are not looked up as fields.
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = type.FindField(key);
            if (!f)
                throw ContentError(file_, p.pointer + "/" + key,
                                   type.name + " has no field '" + key + "'");
            f->set(*p.component, it.value(), ctx, p.pointer + "/" + key);
        }
    }
    // A second pass, so that prepare runs when the fields of all the noted components are set,
    // including those of objects it may refer to. Components of a template copy that this file
    // does not list are not in pending_ and are not prepared here.
    for (const Pending& p : pending_)
        if (const auto& prepare = p.component->type().prepare) prepare(*p.component);
}

std::vector<GameObject*> ContentLoader::BuildScene(const std::string& file) {
    // Set before anything can throw, since error texts and the check for templates that include
    // themselves read it. pending_, created_ and objects_ are not reset, so each file needs a
    // loader of its own.
    file_ = file;
    try {
        doc_ = ParseFile(engine_.ContentPath(file), file);
        if (!doc_.is_object())
            throw ContentError(file_, "", Expect(doc_, "an object with \"objects\""));
        if (!doc_.contains("objects"))
            throw ContentError(file_, "", "expected an object with \"objects\"");
        const json& objs = doc_["objects"];
        if (!objs.is_array())
            throw ContentError(file_, "/objects", Expect(objs, "an array of objects"));
        for (size_t i = 0; i < objs.size(); ++i)
            BuildObject(objs[i], "/objects/" + std::to_string(i), nullptr, 1);
        // Paths resolve only against the finished tree, so the roots are handed over between
        // building and applying fields.
        roots_ = created_;
        ApplyFields(MakeContext(file_));
    } catch (...) {
        EngineParts::objects(engine_).DiscardInert(created_);
        Rethrow(file_);
    }
    return created_;
}

GameObject* ContentLoader::LoadTemplate(const std::string& file) {
    // A cached template returns before the chain is checked. That is how a field in a template can
    // refer to the template itself while its fields are still being set.
    if (GameObject* cached = EngineParts::scenes(engine_).CachedTemplate(file)) return cached;
    int depth = 0;
    // Walks outward through the loaders now at work. If a.json places b.json and b.json places
    // a.json, the second load of a.json finds its name two steps out and throws, where it would
    // otherwise recurse without end.
    for (const ContentLoader* o = outer_; o; o = o->outer_, ++depth) {
        if (o->file_ == file) throw ContentError(file, "", "the template includes itself");
        if (depth > 32) throw ContentError(file, "", "templates nest more than 32 deep");
    }
    file_ = file;
    GameObject* root = nullptr;
    try {
        doc_ = ParseFile(engine_.ContentPath(file), file);
        root = BuildObject(doc_, "", nullptr, 1);
        root->template_ = true;
        // Cached before its fields resolve, so a template may refer to itself.
        EngineParts::scenes(engine_).CacheTemplate(file, root);
        roots_ = {root};
        ApplyFields(MakeContext(file_));
    } catch (...) {
        // Removed from the cache before the objects go, so the cache never holds a discarded root.
        // This also runs when the failure came before the root was cached.
        EngineParts::scenes(engine_).UncacheTemplate(file);
        EngineParts::objects(engine_).DiscardInert(created_);
        Rethrow(file_);
    }
    // The list grows while it is walked, level by level, so the loop goes by index: push_back can
    // move the storage and would invalidate iterators. It then marks the whole tree as a template,
    // not just the root.
    std::vector<GameObject*> all{root};
    for (size_t i = 0; i < all.size(); ++i)
        for (GameObject* c : all[i]->children()) all.push_back(c);
    for (GameObject* g : all) g->template_ = true;
    return root;
}

}  // namespace vx

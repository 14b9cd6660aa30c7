/*
 * Converts material pointers to and from scene JSON. Save writes all five keys, while Load also
 * takes a bare name or null, and keys left out keep Material's defaults. Each loaded name or
 * object makes a new Material, so pointers shared before saving come back as separate copies.
 */
#include "platform/render/Material.h"

namespace vx {

json FieldCodec<std::shared_ptr<Material>>::Save(const std::shared_ptr<Material>& v) {
    // Null is written as JSON null, which Load turns back into a null pointer.
    if (!v) return nullptr;
    return {{"name", v->name},
            {"color", FieldCodec<Color>::Save(v->color)},
            {"mainTexture", v->mainTexture},
            {"mainTextureOffset", FieldCodec<Vector2>::Save(v->mainTextureOffset)},
            {"mainTextureScale", FieldCodec<Vector2>::Save(v->mainTextureScale)}};
}

void FieldCodec<std::shared_ptr<Material>>::Load(const json& j, std::shared_ptr<Material>& v,
                                                 const LoadContext& c, const std::string& ptr) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        v = std::make_shared<Material>(j.get<std::string>());
        return;
    }
    if (!j.is_object()) c.Fail(ptr, std::string("expected ") + name + ", got " + JsonTypeName(j));
    // Filled apart from `v`, which is assigned only after every key has been read.
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Extends the path for error messages: "/material" and key "color" give "/material/color".
        const std::string p = ptr + "/" + key;
        if (key == "name")
            FieldCodec<std::string>::Load(*it, m->name, c, p);
        else if (key == "color")
            FieldCodec<Color>::Load(*it, m->color, c, p);
        else if (key == "mainTexture")
            FieldCodec<std::string>::Load(*it, m->mainTexture, c, p);
        else if (key == "mainTextureOffset")
            FieldCodec<Vector2>::Load(*it, m->mainTextureOffset, c, p);
        else if (key == "mainTextureScale")
            FieldCodec<Vector2>::Load(*it, m->mainTextureScale, c, p);
        else
            c.Fail(p, "unknown key '" + key + "'");
    }
    v = std::move(m);
}

}  // namespace vx

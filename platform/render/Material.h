#pragma once
#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace vx {

// Surface settings shared by every renderer that holds the same pointer; copying makes an
// independent one (Renderer::material() does so on first access).
class Material {
  public:
    std::string name;
    Color color = Color::white();
    std::string mainTexture;  // texture name, resolved by the desktop build
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Copy(const Material& original) {
        return std::make_shared<Material>(original);
    }
};

// Scene form: {"name":"Sky1","color":[1,1,1,1],"mainTexture":"sky","mainTextureOffset":[0,0],
// "mainTextureScale":[1,1]} (all optional), a bare name string, or null for none.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr const char* name = "a material {name, color, mainTexture, ...}";
    static json Save(const std::shared_ptr<Material>& v);
    static void Load(const json& j, std::shared_ptr<Material>& v, const LoadContext& c,
                     const std::string& ptr);
    static void Remap(std::shared_ptr<Material>&, const RemapTable&) {}
};

}  // namespace vx

#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/NamedEnumCodec.h"
#include "platform/render/Material.h"

namespace vx {

// The primitive the desktop build draws for a renderer.
enum class MeshKind { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, 7> names{"none",     "cube",  "sphere", "capsule",
                                                           "cylinder", "plane", "quad"};
};
template <>
struct FieldCodec<MeshKind> : NamedEnumCodec<MeshKind> {};

// Draws its object's mesh with a list of materials (scene field "materials"). The shared
// materials are the ones the scene gave; material() and materials() hand out this renderer's
// own copies, made on first access, so tinting one object leaves every other alone.
class Renderer : public Component {
  public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;  // higher draws later, over lower
    MeshKind mesh = MeshKind::None;

    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (adds one when the list is empty).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material, named "<name> (Instance)"; nullptr when
    // there is none. Later calls return the same copy until the slot is replaced.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // Own copies of every slot, made as material() makes the first.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);

  private:
    std::shared_ptr<Material> Instance(size_t slot);
    // Copies this renderer made, by slot; held so a later material cannot reuse the address.
    std::vector<std::shared_ptr<Material>> instances_;
};

}  // namespace vx

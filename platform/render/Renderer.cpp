#include "platform/render/Renderer.h"

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Renderer) {
    t.Field("materials", &Renderer::sharedMaterials);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("mesh", &Renderer::mesh);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
}

std::shared_ptr<Material> Renderer::Instance(size_t slot) {
    std::shared_ptr<Material>& m = sharedMaterials[slot];
    if (!m) return nullptr;
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    // Comparing with the copy we made tells a fresh assignment from our own instance; copies
    // made by Instantiate start with an empty list, so clones get copies of their own.
    if (instances_[slot] != m) {
        auto copy = Material::Copy(*m);
        copy->name += " (Instance)";
        m = copy;
        instances_[slot] = copy;
    }
    return m;
}

std::shared_ptr<Material> Renderer::material() {
    return sharedMaterials.empty() ? nullptr : Instance(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(Instance(i));
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    sharedMaterials = std::move(list);
}

}  // namespace vx

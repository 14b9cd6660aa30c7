#include "platform/services/Application.h"

#include "platform/core/Engine.h"

namespace vx {

Application::~Application() = default;

void Application::DeliverFocus(bool focused) const {
    // Handlers may create or destroy objects; the list is taken first and each target rechecked.
    std::vector<Ref<Component>> targets;
    for (GameObject* g : engine().LiveObjects())
        if (g->activeInHierarchy())
            for (const auto& c : g->components()) targets.emplace_back(c.get());
    for (const auto& c : targets)
        if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace vx

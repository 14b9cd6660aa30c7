#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx::testing {

inline ::testing::AssertionResult Close(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

inline ::testing::AssertionResult SameTurn(Quaternion actual, Quaternion expected,
                                           float tolDegrees = 0.05f) {
    const float off = Quaternion::Angle(actual, expected);
    if (off <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.eulerAngles() << " is " << off << " degrees off " << expected.eulerAngles();
}

// Objects for the enemy components built in code: templates kept under an inactive holder so
// they never run, and counts of the copies made from them.
class EnemyFixture : public ::testing::Test {
  protected:
    explicit EnemyFixture(EngineConfig config = {}) : engine(std::move(config)) {
        holder_ = engine.CreateObject("Templates");
        holder_->SetActive(false);
    }

    // A template named `name` with the named children (a "/" nests: "Spine/Head").
    Prefab Template(const std::string& name, const std::vector<std::string>& children = {}) {
        GameObject* root = engine.CreateObject(name, holder_);
        for (const std::string& path : children) Child(root, path);
        return Prefab{"", root};
    }
    // The object at `path` below `root`, made where missing.
    GameObject* Child(GameObject* root, const std::string& path) {
        GameObject* at = root;
        size_t from = 0;
        while (from <= path.size()) {
            const size_t slash = path.find('/', from);
            const std::string part =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            Transform* found = at->transform()->Find(part);
            at = found ? found->gameObject() : engine.CreateObject(part, at);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* g : engine.LiveObjects())
            if (g->name == name) ++n;
        return n;
    }
    bool Logged(const std::string& fragment) { return engine.log().Contains(fragment); }

    Engine engine;

  private:
    GameObject* holder_ = nullptr;
};

}  // namespace vx::testing

#pragma once
#include <string>

namespace vx {

// The scenes of the two tutorial levels. The gun and zoom steps of the tutorials know them as
// "TutorialHelp1" and "TutorialHelp2", names no scene of the build list carries; those steps mean
// the first and the second tutorial scene, and ask here.
class TutorialScenes {
  public:
    static constexpr const char* kFirst = "0_Tutorial";
    static constexpr const char* kSecond = "0_Tutorial 1";

    // The scene once called "TutorialHelp1".
    static bool IsFirst(const std::string& scene);
    // The scene once called "TutorialHelp2".
    static bool IsSecond(const std::string& scene);
    static bool IsEither(const std::string& scene) { return IsFirst(scene) || IsSecond(scene); }
};

}  // namespace vx

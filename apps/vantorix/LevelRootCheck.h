#pragma once
#include <string>
#include <vector>

namespace vx {

// The level scene's ladder, checked as the game plays it: every level from 1 to 20 has a root
// (level 1 may go without: it is played in the tutorial scene) whose helicopter can fly each
// route to its combat area, whose every area's kill target is no larger than the zombies that
// area can field, on the train also station by station, and whose zombies, with every point
// they walk or run to, stand beyond the shot's short ray from the pose they are shot from, so
// the kill ray counts them. One message per problem, each naming the file and the JSON pointer
// of the entry to mend.
class LevelRootCheck {
  public:
    static std::vector<std::string> Run(const std::string& contentDir);
};

}  // namespace vx

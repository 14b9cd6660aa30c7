/*
 * Matches a queried state name against the snapshot's own; an empty snapshot name matches nothing,
 * not even an empty query.
 */
#include "platform/anim/AnimatorStateInfo.h"

namespace vx {

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    static const std::string kLayer = "Base Layer.";
    return stateName.size() == kLayer.size() + name.size() && stateName.starts_with(kLayer) &&
           stateName.ends_with(name);
}

}  // namespace vx

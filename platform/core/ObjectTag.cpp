/*
 * Stores the new text before telling the owner, which is handed the old one; equal text changes
 * nothing.
 */
#include "platform/core/ObjectTag.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace vx {

ObjectTag& ObjectTag::Set(const std::string& value) {
    if (value == value_) return *this;
    std::string from = std::exchange(value_, value);
    owner_.TagChanged(from);
    return *this;
}

}  // namespace vx

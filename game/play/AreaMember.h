#pragma once
#include <cstddef>

namespace vx {

// Area k's own member (k from 1) out of a class's numbered per-area members (route of area 1,
// of area 2, ...), const as `self` is; nullptr for any other k.
template <class Self, class Owner, class Member, std::size_t N>
auto* AreaMember(Self& self, Member Owner::*const (&members)[N], int k) {
    return k >= 1 && k <= static_cast<int>(N) ? &(self.*members[k - 1]) : nullptr;
}

}  // namespace vx

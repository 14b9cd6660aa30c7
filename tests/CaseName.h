#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vx::test {

// A parameterised test's name from words that describe its case: the words run together, each
// capitalised, as gtest allows only letters, digits and '_' ("no object at /Nope" ->
// "NoObjectAtNope", "1.5" -> "1_5", "-2" -> "Minus2"). Empty text gives "Empty".
std::string CaseName(std::string_view text);

// Names each case after its value as its PrintTo writes it, for cases that print what they mean.
struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace vx::test

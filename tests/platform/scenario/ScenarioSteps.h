#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scenario/Comparison.h"
#include "platform/scenario/ScenarioRunner.h"
#include "tests/CaseName.h"

namespace vx::test {

// The scenes of the scenario tests, with ScenarioProbe, a component of the test binary.
inline const std::string kScenarioContent = std::string(VX_SOURCE_DIR) + "/tests/scenarios/content";

// Steps as a JSON array text; the document around them is added here.
inline ScenarioResult RunSteps(const std::string& steps, ScenarioOptions opts = {}) {
    if (opts.contentDir.empty()) opts.contentDir = kScenarioContent;
    return RunScenarioText("{\"steps\": " + steps + "}", "case.json", opts);
}

inline std::vector<nlohmann::json> Lines(const ScenarioResult& r) {
    std::vector<nlohmann::json> out;
    for (const auto& l : r.lines) out.push_back(nlohmann::json::parse(l));
    return out;
}

inline std::string Dump(const ScenarioResult& r) {
    std::string s = "exit " + std::to_string(r.exitCode) + "\n";
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

// The printed values, in order; fails the test when any line is not a print.
inline std::vector<nlohmann::json> Printed(const ScenarioResult& r) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& l : Lines(r)) {
        EXPECT_TRUE(l.contains("print")) << l.dump();
        if (l.contains("value")) out.push_back(l["value"]);
    }
    return out;
}

// A step that cannot be carried out, and part of the error it ends the run with.
struct UnresolvedCase {
    const char* step;
    const char* error;
};

inline void PrintTo(const UnresolvedCase& c, std::ostream* os) {
    *os << c.step;
}

// Loads `scene`, runs the case's step and a print: the step ends the run, and only it reports.
inline void ExpectUnresolved(const std::string& scene, const UnresolvedCase& c) {
    auto r = RunSteps(R"([{"load": ")" + scene + R"("}, )" + c.step +
                      R"(, {"print": {"scene": "name"}}])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    const nlohmann::json l = nlohmann::json::parse(r.lines[0]);
    EXPECT_EQ(l["step"], 1);
    EXPECT_THAT(l["error"].get<std::string>(), ::testing::HasSubstr(c.error));
}

// Names a case after the step's kind, then what did not resolve.
inline std::string UnresolvedName(const ::testing::TestParamInfo<UnresolvedCase>& info) {
    return CaseName(nlohmann::json::parse(info.param.step).begin().key() + " " + info.param.error);
}

// Values that come out of float arithmetic (positions, angles), compared as scenario files do.
inline ::testing::AssertionResult SameValues(const std::vector<nlohmann::json>& actual,
                                             const std::vector<nlohmann::json>& expected) {
    const nlohmann::json a(actual), e(expected);
    if (Comparison::Equal(a, e)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << a.dump() << ", expected " << e.dump();
}

}  // namespace vx::test

// Scenario files are outside input: any bytes must be a checked document or the one malformed
// line (file, pointer, what was expected), exit code 2, before any engine runs. Documents that
// pass are not run: a run may take as many frames as the file asks for.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/InputFile.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenario/ScenarioStep.h"
#include "platform/scenario/SchemaCheck.h"

namespace {

void ExpectMalformed(const vx::ScenarioResult& result) {
    if (result.exitCode != 2 || result.lines.size() != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = vx::InputFile::ParseJson(text, "fuzz.json");
    } catch (const vx::ContentError&) {
        ExpectMalformed(vx::RunScenarioText(text, "fuzz.json"));
        return 0;
    }
    try {
        vx::ScenarioRunner::ParseDocument(doc, vx::SchemaCheck("fuzz.json"));
    } catch (const vx::ContentError&) {
        ExpectMalformed(vx::RunScenarioJson(doc, "fuzz.json"));
    }
    return 0;
}

#include "apps/vantorix/Commands.h"

namespace vx {

int RunScenarioCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "run: scenario files are not supported by this build yet\n";
    return 2;
}

}  // namespace vx

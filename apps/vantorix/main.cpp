/*
 * Hands the command-line arguments, without the program name, to vx::RunCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"

int main(int argc, char** argv) {
    return vx::RunCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

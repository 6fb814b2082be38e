// The named sessions in scenarios/ (scenarios/README.md): the headless script
// and what a run of it needs besides, read from its "#!" lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Scenario
{
    std::string name;
    std::filesystem::path script;
    // "#! seed": arguments of `tintabel-cli db seed FOLDER ...`; empty: no seeding.
    std::vector<std::string> seed;
    // "#! game": the game's arguments besides the script, "{scenarios}" resolved.
    std::vector<std::string> game;
};

std::filesystem::path ScenariosDir();

// Reads scenarios/NAME.txt; false, with the reason, when it is missing or one
// of its "#!" lines is not a directive.
bool LoadScenario(const std::string& name, Scenario& out, std::string& error);

} // namespace testsupport

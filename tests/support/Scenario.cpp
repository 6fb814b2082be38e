#include "support/Scenario.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

fs::path ScenariosDir()
{
    return fs::path(TINTABEL_SOURCE_DIR) / "scenarios";
}

bool LoadScenario(const std::string& name, Scenario& out, std::string& error)
{
    out = Scenario{name, ScenariosDir() / (name + ".txt"), {}, {}};
    std::ifstream in(out.script);
    if (!in) {
        error = out.script.string() + ": no such scenario";
        return false;
    }
    const std::string here = ScenariosDir().string();
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string directive;
        words >> directive;
        std::vector<std::string>* into = directive == "seed"   ? &out.seed
                                         : directive == "game" ? &out.game
                                                               : nullptr;
        if (!into) {
            error = out.script.string() + ":" + std::to_string(number) + ": not a directive: " + line;
            return false;
        }
        for (std::string word; words >> word;) {
            for (size_t at = word.find("{scenarios}"); at != std::string::npos; at = word.find("{scenarios}"))
                word.replace(at, 11, here);
            into->push_back(word);
        }
    }
    return true;
}

} // namespace testsupport

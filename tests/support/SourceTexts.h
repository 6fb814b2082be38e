// The game's text table as it stands in the source tree, for tests that check
// every language's wording against a layout.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Text id → its ten languages, in the table's column order; rows that do not
// have all ten are left out.
std::map<int, std::vector<std::string>> SourceTexts();

} // namespace testsupport

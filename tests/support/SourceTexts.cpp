#include "SourceTexts.h"

#include "Files.h"
#include "content/zbUtil.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::map<int, std::vector<std::string>> SourceTexts()
{
    const std::string bytes =
        ReadFile(std::filesystem::path(TINTABEL_SOURCE_DIR) / "assets/ui/texts/text_cnf.csv");
    std::vector<std::vector<std::string>> rows;
    zbUtil::ParseCsv(rows, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), '|');
    std::map<int, std::vector<std::string>> texts;
    for (const auto& row : rows)
        if (row.size() == 11) texts[std::atoi(row[0].c_str())] = {row.begin() + 1, row.end()};
    return texts;
}

} // namespace testsupport

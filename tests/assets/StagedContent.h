// Where the built UI content lies, and small readers the content tests share.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace content_ui {

inline std::string StagedPath(const std::string& name)
{
    return std::string(TINTABEL_STAGE_DIR) + "/pack/" + name;
}

inline std::string SourcePath(const std::string& name)
{
    return std::string(TINTABEL_SOURCE_DIR) + "/" + name;
}

// Whole file as bytes; empty when it cannot be read.
inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace content_ui

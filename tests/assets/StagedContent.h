// Where the built UI content lies.
#pragma once

#include "support/Files.h"

#include <string>

namespace content_ui {

using testsupport::ReadFile;

inline std::string StagedPath(const std::string& name)
{
    return std::string(TINTABEL_STAGE_DIR) + "/pack/" + name;
}

inline std::string SourcePath(const std::string& name)
{
    return std::string(TINTABEL_SOURCE_DIR) + "/" + name;
}

} // namespace content_ui

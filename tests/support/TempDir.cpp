#include "support/TempDir.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

TempDir::TempDir(std::string_view tag)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tintabel-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp makes a unique name even when test processes run side by side.
    if (mkdtemp(pattern.data())) path_ = pattern + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!path_.empty() && !kept_) std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport

// Request paths against a small served tree: whatever the path says, the answer
// is nothing or a regular file inside the root.
#include "ServePath.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A root with a file, a nested file, a link that stays inside and one that leads
// out, next to a secret the server must never reach.
std::string MakeTree()
{
    // Removed when the process ends.
    static const testsupport::TempDir dir("fuzz-serve");
    if (dir.path().empty()) std::abort();
    const fs::path top = dir.dir();
    fs::create_directories(top / "root/images");
    std::ofstream(top / "secret.txt") << "secret";
    std::ofstream(top / "root/ver1.json") << "{}";
    std::ofstream(top / "root/images/10001.png") << "png";
    std::error_code ec;
    fs::create_symlink(top / "secret.txt", top / "root/out.txt", ec);
    fs::create_symlink(top / "root/ver1.json", top / "root/in.json", ec);
    std::string canonical;
    if (!content_server::CanonicalRoot((top / "root").string(), canonical)) std::abort();
    return canonical;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = MakeTree();
    const std::string request(reinterpret_cast<const char*>(data), size);
    const std::string file = content_server::ResolveRequestPath(root, request);
    if (file.empty()) return 0;
    if (file.compare(0, root.size() + 1, root + "/") != 0) std::abort();
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec || real.string().compare(0, root.size() + 1, root + "/") != 0) std::abort();
    if (!fs::is_regular_file(real)) std::abort();
    return 0;
}

#include "WindowState.h"

#include "XdgPaths.h"
#include "content/PlayerFiles.h"
#include "content/zbUtil.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kHeader = "tintabel-window 1";
// Larger than any display, smaller than anything absurd.
constexpr int kMaxSide = 32768;
constexpr int kMaxOffset = 1 << 20;

bool readInts(std::istringstream& line, std::vector<int>& out, size_t count)
{
    out.clear();
    long long v = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!(line >> v) || v < -kMaxOffset || v > kMaxOffset) return false;
        out.push_back(int(v));
    }
    std::string rest;
    return !(line >> rest);
}

} // namespace

std::string WindowStatePath()
{
    return XdgConfigHome() + "/tintabel/window-state";
}

std::string FormatWindowState(const te::WindowPlacement& p)
{
    std::ostringstream out;
    out << kHeader << "\n";
    out << "size " << p.width << " " << p.height << "\n";
    if (p.positioned) out << "position " << p.x << " " << p.y << "\n";
    out << "maximised " << (p.maximised ? 1 : 0) << "\n";
    out << "fullscreen " << (p.fullScreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<te::WindowPlacement> ParseWindowState(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    te::WindowPlacement p;
    bool size = false, maximised = false, fullScreen = false;
    std::vector<int> v;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "size" && !size && readInts(words, v, 2)) {
            if (v[0] < 1 || v[1] < 1 || v[0] > kMaxSide || v[1] > kMaxSide) return std::nullopt;
            p.width = v[0];
            p.height = v[1];
            size = true;
        } else if (key == "position" && !p.positioned && readInts(words, v, 2)) {
            p.x = v[0];
            p.y = v[1];
            p.positioned = true;
        } else if ((key == "maximised" && !maximised) || (key == "fullscreen" && !fullScreen)) {
            if (!readInts(words, v, 1) || (v[0] != 0 && v[0] != 1)) return std::nullopt;
            (key == "maximised" ? p.maximised : p.fullScreen) = v[0] == 1;
            (key == "maximised" ? maximised : fullScreen) = true;
        } else {
            return std::nullopt;
        }
    }
    if (!size || !maximised || !fullScreen) return std::nullopt;
    return p;
}

std::optional<te::WindowPlacement> LoadWindowState(const std::string& path)
{
    // Far larger than any file this writer makes: not one of ours.
    std::vector<uint8_t> bytes;
    if (zbFiles::ReadBounded(path, 4096, bytes) != zbFiles::ReadResult::Read) return std::nullopt;
    return ParseWindowState(std::string(bytes.begin(), bytes.end()));
}

bool SaveWindowState(const std::string& path, const te::WindowPlacement& placement)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string text = FormatWindowState(placement);
    return zbUtil::WriteFile(path.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                             int(text.size()));
}

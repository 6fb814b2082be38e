#include "XdgPaths.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string absoluteEnv(const char* name)
{
    const char* v = std::getenv(name);
    // Relative values are invalid for the XDG variables and must be ignored.
    if (!v || v[0] != '/') return {};
    return v;
}

// user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
std::string fromUserDirs(const char* name)
{
    std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
    std::string line;
    const std::string key = std::string(name) + "=\"";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = HomeDir() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

} // namespace

std::string HomeDir()
{
    if (std::string home = absoluteEnv("HOME"); !home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string XdgDataHome()
{
    std::string v = absoluteEnv("XDG_DATA_HOME");
    return v.empty() ? HomeDir() + "/.local/share" : v;
}

std::string XdgConfigHome()
{
    std::string v = absoluteEnv("XDG_CONFIG_HOME");
    return v.empty() ? HomeDir() + "/.config" : v;
}

std::string XdgPicturesDir()
{
    if (std::string v = absoluteEnv("XDG_PICTURES_DIR"); !v.empty()) return v;
    if (std::string v = fromUserDirs("XDG_PICTURES_DIR"); !v.empty()) return v;
    return HomeDir() + "/Pictures";
}

std::string XdgDocumentsDir()
{
    if (std::string v = absoluteEnv("XDG_DOCUMENTS_DIR"); !v.empty()) return v;
    if (std::string v = fromUserDirs("XDG_DOCUMENTS_DIR"); !v.empty()) return v;
    return HomeDir() + "/Documents";
}

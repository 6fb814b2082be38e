#include "engine/input/KeyNames.h"

#include <cctype>
#include <utility>

namespace te {

namespace {

const std::pair<const char*, KeyCode> kNamed[] = {
    {"back", KeyCode::Back},     {"enter", KeyCode::Enter},       {"space", KeyCode::Space},
    {"left", KeyCode::Left},     {"right", KeyCode::Right},       {"up", KeyCode::Up},
    {"down", KeyCode::Down},     {"home", KeyCode::Home},         {"end", KeyCode::End},
    {"pageup", KeyCode::PageUp}, {"pagedown", KeyCode::PageDown}, {"+", KeyCode::Plus},
    {"plus", KeyCode::Plus},     {"-", KeyCode::Minus},           {"minus", KeyCode::Minus},
    {"[", KeyCode::BracketLeft}, {"]", KeyCode::BracketRight},    {"?", KeyCode::Question},
    {"/", KeyCode::Slash},       {"slash", KeyCode::Slash},       {"backspace", KeyCode::Backspace},
};

bool startsWith(const std::string& s, const char* prefix, size_t& len)
{
    len = std::char_traits<char>::length(prefix);
    return s.size() > len && s.compare(0, len, prefix) == 0;
}

} // namespace

bool parseKeyName(const std::string& raw, KeyCode& code, uint8_t& mods)
{
    std::string name;
    for (char c : raw) name += char(std::tolower(static_cast<unsigned char>(c)));
    mods = KeyModNone;
    for (bool more = true; more;) {
        more = false;
        size_t len = 0;
        for (auto [prefix, mod] : {std::pair{"shift+", KeyModShift}, std::pair{"ctrl+", KeyModCtrl},
                                   std::pair{"alt+", KeyModAlt}}) {
            if (startsWith(name, prefix, len)) {
                mods |= mod;
                name.erase(0, len);
                more = true;
            }
        }
    }
    for (const auto& [n, c] : kNamed)
        if (name == n) {
            code = c;
            return true;
        }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        code = digitKey(name[0] - '0');
        return true;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        code = letterKey(char(name[0] - 'a' + 'A'));
        return true;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
            n = n * 10 + (name[i] - '0');
        }
        if (n < 1 || n > 12 || name[1] == '0') return false;
        code = KeyCode(int(KeyCode::F1) + n - 1);
        return true;
    }
    return false;
}

} // namespace te

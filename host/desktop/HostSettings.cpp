// Sections: the flags and their values · checks of values · the command line ·
// the config file.
#include "HostSettings.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"

#include "engine/platform/Language.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Every flag, as the parser knows it and --help lists it.
struct Flag
{
    const char* name;
    const char* value; // "" for a switch
    const char* help;
};

constexpr Flag kFlags[] = {
    {"headless", "", "run without a window, on a virtual clock (for scripts and tests)"},
    {"writable", "DIR", "keep the player's data here (default: $XDG_DATA_HOME/tintabel)"},
    {"window", "WxH", "window size in points, each 64 to 8192 (default: fits the display)"},
    {"script", "FILE", "play this input script, then quit (docs/headless-script.md)"},
    {"screenshots", "DIR", "where the script's shots are written (default: the working directory)"},
    {"content-url", "URL", "fetch new pictures from this http or https server (default: none)"},
    {"lang", "CODE", "texts in this language, like fr or zh_TW (default: the environment's)"},
    {"open-picture", "ID",
     "open this picture on the board once the game has started (fetched first when only the content server "
     "has it)"},
    {"camera", "SOURCE", "auto (the first video device, else none), none, a video device or an image file"},
    {"album", "FILE", "the photo the album answers with (default: a file chooser, or a dropped image)"},
    {"pick-backup", "FILE",
     "the backup the settings' restore row answers with (default: a file chooser, or a dropped ZIP)"},
    {"restore", "FILE", "restore the works in this backup into the writable directory first"},
    {"seed", "N",
     "seed the engine's random engine with N, 0 to 4294967295 (default: the clock; 5489 headless)"},
    {"seconds", "S", "quit after S seconds (default: 4 when headless without a script)"},
    {"help", "", "print this list and exit (also -h)"},
};

bool isValueFlag(const std::string& key)
{
    for (const Flag& flag : kFlags)
        if (key == flag.name && *flag.value) return true;
    return false;
}

std::string buildUsage()
{
    std::string out = "usage: tintabel [OPTION]...\n";
    for (const Flag& flag : kFlags) {
        std::string left = std::string("  --") + flag.name;
        if (*flag.value) left += std::string(" ") + flag.value;
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        out += left + flag.help + "\n";
    }
    out += "Settings also come from $XDG_CONFIG_HOME/tintabel/tintabel.conf; flags win.\n";
    return out;
}

bool parseInt(const std::string& text, int& out)
{
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

bool parseSeconds(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

bool parseBool(const std::string& text, bool& out)
{
    if (text == "true" || text == "1" || text == "yes" || text == "on") return out = true, true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return out = false, true;
    return false;
}

bool hasControlOrSpace(const std::string& text)
{
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

// One setting that both a flag and a config key can give. Answers an error
// text, empty on success; `note` is set when the value was taken otherwise
// than given.
std::string applyValue(const std::string& key, const std::string& value, HostSettings& s, std::string& note)
{
    if (key == "writable") {
        if (value.empty()) return "an empty directory";
        s.writable = value;
    } else if (key == "window") {
        if (!ParseWindowSize(value, s.windowWidth, s.windowHeight))
            return "not a size WxH: \"" + value + "\"";
    } else if (key == "script") {
        if (value.empty()) return "an empty file name";
        s.script = value;
    } else if (key == "screenshots") {
        if (value.empty()) return "an empty directory";
        s.screenshots = value;
    } else if (key == "content-url") {
        if (!value.empty() && !IsHttpUrl(value)) return "not an http or https address: \"" + value + "\"";
        s.contentUrl = value;
    } else if (key == "lang") {
        if (!IsLanguageCode(value)) return "not a language code like fr or zh_TW: \"" + value + "\"";
        if (IsGameLanguage(value)) {
            s.lang = value;
        } else {
            // A code the game has no texts for: English, not the environment's language.
            s.lang = "en";
            note = "no texts in the language \"" + value + "\"; English is used";
        }
    } else if (key == "restore") {
        if (value.empty()) return "an empty file name";
        s.restore = value;
    } else if (key == "open-picture") {
        int id = 0;
        if (!parseInt(value, id)) return "not a picture id: \"" + value + "\"";
        s.openPicture = id;
    } else if (key == "camera") {
        if (value.empty()) return "an empty camera source (auto, none, a device or an image file)";
        s.camera = value;
    } else if (key == "album") {
        if (value.empty()) return "an empty file name";
        s.album = value;
    } else if (key == "pick-backup") {
        if (value.empty()) return "an empty file name";
        s.pickBackup = value;
    } else if (key == "seed") {
        uint32_t v = 0;
        const char* end = value.data() + value.size();
        auto [at, ec] = std::from_chars(value.data(), end, v);
        if (value.empty() || ec != std::errc() || at != end)
            return "not a seed from 0 to 4294967295: \"" + value + "\"";
        s.seed = v;
    } else if (key == "seconds") {
        double v = 0;
        if (!parseSeconds(value, v)) return "not a positive number of seconds: \"" + value + "\"";
        s.seconds = v;
    } else if (key == "headless") {
        bool v = false;
        if (!parseBool(value, v)) return "not true or false: \"" + value + "\"";
        s.headless = v;
    } else {
        return "unknown setting \"" + key + "\"";
    }
    return {};
}

std::string applyConfigOnly(const std::string& key, const std::string& value, HostSettings& s, bool& known)
{
    known = true;
    if (key == "app-name") {
        s.appName = value;
    } else if (key == "pictures-dir") {
        if (value.empty()) return "an empty directory";
        s.picturesDir = value;
    } else if (key == "documents-dir") {
        if (value.empty()) return "an empty directory";
        s.documentsDir = value;
    } else if (key == "rate-url" || key == "contact-url") {
        if (!value.empty() && !IsOpenableAddress(value))
            return "not an http, https or mailto address: \"" + value + "\"";
        (key == "rate-url" ? s.rateUrl : s.contactUrl) = value;
    } else if (key == "featured-page") {
        bool v = true;
        if (!parseBool(value, v)) return "not true or false: \"" + value + "\"";
        s.featuredPage = v;
    } else {
        known = false;
    }
    return {};
}

} // namespace

// ---- checks of values

bool ParseWindowSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // Large enough for the menu and a board, small enough for any renderer's textures.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

bool IsLanguageCode(const std::string& text)
{
    // ll, lll, ll_CC, optionally with ".codeset" and "@modifier", as LANG carries them.
    size_t i = 0;
    while (i < text.size() && text[i] >= 'a' && text[i] <= 'z') ++i;
    if (i < 2 || i > 3) return false;
    if (i < text.size() && text[i] == '_') {
        size_t start = ++i;
        while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= '0' && text[i] <= '9')))
            ++i;
        if (i - start < 2 || i - start > 3) return false;
    }
    if (i < text.size() && text[i] == '.') {
        size_t start = ++i;
        while (i < text.size() && text[i] != '@' &&
               (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == '_'))
            ++i;
        if (i == start) return false;
    }
    if (i < text.size() && text[i] == '@') {
        size_t start = ++i;
        while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

bool IsHttpUrl(const std::string& text)
{
    if (hasControlOrSpace(text)) return false;
    for (const char* scheme : {"http://", "https://"}) {
        std::string prefix(scheme);
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool IsOpenableAddress(const std::string& text)
{
    if (IsHttpUrl(text)) return true;
    return !hasControlOrSpace(text) && text.size() > 7 && text.compare(0, 7, "mailto:") == 0;
}

bool IsGameLanguage(const std::string& code)
{
    // The engine knows more languages than the text table has columns for
    // (Italian, Dutch, …): those read the English column too.
    const te::Locale locale = te::parseLocale(code);
    const int english = TextColumnForLanguage(int(te::LanguageType::English));
    return locale.language == "en" || TextColumnForLanguage(int(locale.type)) != english;
}

// ---- the command line

const char* HostUsage()
{
    static const std::string usage = buildUsage();
    return usage.c_str();
}

ParseOutcome ParseHostFlags(const std::vector<std::string>& args, HostSettings& settings, std::string& error,
                            const std::function<void(const std::string& message)>& warn)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + arg + "\"";
            return ParseOutcome::UsageError;
        }
        std::string key = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        if (size_t eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
            inlineValue = true;
        }
        if (key == "headless") {
            if (inlineValue) {
                error = "--headless takes no value";
                return ParseOutcome::UsageError;
            }
            settings.headless = true;
            continue;
        }
        if (!isValueFlag(key)) {
            error = "unknown option \"" + arg + "\"";
            return ParseOutcome::UsageError;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "--" + key + " needs a value";
                return ParseOutcome::UsageError;
            }
            value = args[++i];
        }
        std::string note;
        if (std::string problem = applyValue(key, value, settings, note); !problem.empty()) {
            error = "--" + key + ": " + problem;
            return ParseOutcome::UsageError;
        }
        if (!note.empty() && warn) warn("--" + key + ": " + note);
    }
    return ParseOutcome::Run;
}

// ---- the config file

void ApplyHostConfig(const std::string& text, HostSettings& settings,
                     const std::function<void(int line, const std::string& message)>& warn)
{
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = zbUtil::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warn(lineNo, "not a \"key = value\" line");
            continue;
        }
        std::string key = zbUtil::Trim(line.substr(0, eq));
        std::string value = zbUtil::Trim(line.substr(eq + 1));
        bool known = false;
        std::string note;
        std::string problem = applyConfigOnly(key, value, settings, known);
        if (!known) problem = applyValue(key, value, settings, note);
        if (!problem.empty()) warn(lineNo, problem + "; the default stays");
        if (!note.empty()) warn(lineNo, note);
    }
}

void LoadHostConfigFile(const std::string& path, HostSettings& settings)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    std::ostringstream content;
    content << file.rdbuf();
    ApplyHostConfig(content.str(), settings, [&](int line, const std::string& message) {
        std::fprintf(stderr, "tintabel: %s:%d: %s\n", path.c_str(), line, message.c_str());
    });
}

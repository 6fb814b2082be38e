// The desktop host's settings: command-line flags over an optional config file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct HostSettings
{
    bool headless = false;
    // Empty: the XDG data directory's "tintabel/".
    std::string writable;
    // 0 × 0: chosen from the display (a window) or 720 × 1280 (headless).
    int windowWidth = 0;
    int windowHeight = 0;
    std::string script;
    std::string screenshots;
    // Empty: nothing is fetched.
    std::string contentUrl;
    // Empty: the environment's language.
    std::string lang;
    std::optional<int> openPicture;
    // A backup to restore into the writable directory before the game starts.
    std::string restore;
    std::optional<double> seconds;
    // The engine's random engine; unset: the clock in a window, fixed headless.
    std::optional<uint32_t> seed;
    // auto, none, a video device ("/dev/video0") or an image file played as
    // a camera.
    std::string camera = "auto";
    // Empty: the album asks through a file chooser, or for a dropped image.
    std::string album;
    // Empty: the restore row asks through a file chooser, or for a dropped backup.
    std::string pickBackup;

    // Config-file only.
    std::string appName = "Tintabel";
    std::string picturesDir;
    std::string documentsDir;
    std::string rateUrl;
    std::string contactUrl;
    bool featuredPage = true;
};

enum class ParseOutcome { Run, Help, UsageError };

// Applies the flags on top of `settings`. On a usage error `error` says why;
// a value taken otherwise than given (a language the game has no texts for
// becomes English) is reported through `warn`.
ParseOutcome ParseHostFlags(const std::vector<std::string>& args, HostSettings& settings, std::string& error,
                            const std::function<void(const std::string& message)>& warn = {});

// Applies `key = value` lines. A bad line, key or value keeps the default and
// is reported through `warn` with the file's line number.
void ApplyHostConfig(const std::string& text, HostSettings& settings,
                     const std::function<void(int line, const std::string& message)>& warn);

// Reads the config file when it exists; warnings go to stderr naming the file.
void LoadHostConfigFile(const std::string& path, HostSettings& settings);

// The usage line, then one line for each flag.
const char* HostUsage();

// Checks shared by the flags and the config file.
bool ParseWindowSize(const std::string& text, int& width, int& height);
bool IsLanguageCode(const std::string& text);
// A code (as IsLanguageCode accepts) of a language the game has texts for.
bool IsGameLanguage(const std::string& code);
bool IsHttpUrl(const std::string& text);
// http, https or mailto: the addresses handed to the desktop's opener.
bool IsOpenableAddress(const std::string& text);

// tintabel: the game on the desktop, in a window or headless.
//
// main() reads the settings, opens the writable folder (settling a restore
// that was cut short, then restoring a backup asked for on the command line),
// wires the host services, makes the application definition and runs it.
#include "BackupPicker.h"
#include "DesktopAlbum.h"
#include "DesktopCamera.h"
#include "DesktopHost.h"
#include "FileDrop.h"
#include "GlAttributes.h"
#include "HostSettings.h"
#include "StartupPicture.h"
#include "WindowSize.h"
#include "WindowState.h"
#include "XdgPaths.h"
#include "backup/BackupRestore.h"
#include "content/WritableLock.h"
#include "dialogs/HostOutcome.h"
#include "dialogs/Toast.h"

#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "platform/JniUtil.h"
#include "shell/AppLifecycle.h"
#include "shell/RestoreOnDrop.h"
#include "shell/StartFailure.h"
#include "shell/StartLogo.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kHostCallLog = "host_calls.jsonl";
// Headless runs keep the sounds they would have played here.
constexpr const char* kSoundLog = "sounds.log";

std::atomic<bool> quitSignalled{false};

void onQuitSignal(int)
{
    quitSignalled.store(true);
}

// SDL turns INT and TERM into a window close when it owns them; elsewhere
// (headless, and HUP always: the terminal closing) the game watches a flag,
// so every way of quitting still saves an open board.
void watchQuitSignals()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current
        {
        };
        sigaction(sig, nullptr, &current);
        if (current.sa_handler != SIG_DFL) continue;
        struct sigaction mine
        {
        };
        mine.sa_handler = onQuitSignal;
        sigemptyset(&mine.sa_mask);
        sigaction(sig, &mine, nullptr);
    }
    static int owner;
    te::Director::instance().getScheduler()->schedule(
        [](float) {
            if (quitSignalled.load()) te::Director::instance().end();
        },
        &owner, 0, -1, 0, "quit-signal");
}

std::string executableDir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string withSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The config file, then the flags over it. An exit status when the run ends
// here (help, or a usage error).
std::optional<int> readSettings(int argc, char** argv, HostSettings& settings)
{
    LoadHostConfigFile(XdgConfigHome() + "/tintabel/tintabel.conf", settings);
    std::string error;
    auto warn = [](const std::string& message) { std::fprintf(stderr, "tintabel: %s\n", message.c_str()); };
    switch (ParseHostFlags(std::vector<std::string>(argv + 1, argv + argc), settings, error, warn)) {
    case ParseOutcome::Help:
        std::fputs(HostUsage(), stdout);
        return 0;
    case ParseOutcome::UsageError:
        std::fprintf(stderr, "tintabel: %s\n%s", error.c_str(), HostUsage());
        return 2;
    case ParseOutcome::Run:
        break;
    }
    return std::nullopt;
}

// The writable folder, made when missing and locked for this run; empty,
// with the reason on stderr, when it cannot be written or another run holds it.
std::string openWritableFolder(const HostSettings& settings, WritableLock& lock)
{
    const std::string writable =
        withSlash(settings.writable.empty() ? XdgDataHome() + "/tintabel" : settings.writable);
    std::error_code ec;
    std::filesystem::create_directories(writable, ec);
    if (ec || ::access(writable.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "tintabel: cannot write the writable directory %s\n", writable.c_str());
        return "";
    }
    std::string error;
    if (lock.acquire(writable, error) != WritableLock::Result::Locked) {
        std::fprintf(stderr, "tintabel: %s\n", error.c_str());
        return "";
    }
    return writable;
}

// Replaces the writable folder with the backup's works; false with the
// reason in error ("FILE: why").
bool restoreBackup(const std::string& file, const std::string& writable, WritableLock& lock,
                   std::string& error)
{
    backup::RestoreResult result;
    backup::Refusal refusal;
    if (!backup::RestoreBackup(file, writable, lock, result, refusal)) {
        error = file + ": " + refusal.Line();
        return false;
    }
    // What came back, on stdout: the run goes on, and this is its result, not a problem.
    std::printf("tintabel: restored %d %s and %d %s (%d files) from %s into %s", result.works,
                result.works == 1 ? "work" : "works", result.pictures,
                result.pictures == 1 ? "photo or drawing" : "photos and drawings", result.figures.files,
                file.c_str(), writable.c_str());
    if (!result.keptAs.empty()) std::printf("; the folder it replaced is kept as %s", result.keptAs.c_str());
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

DesktopHost::Services hostServices()
{
    // The game draws what the player is told, in a window and headless alike.
    return {[] { te::Director::instance().end(); },
            [](HostOutcome outcome, const std::string& place) { TellPlayer(outcome, place); },
            [] { return std::time(nullptr); }, HomeDir()};
}

// The window (or the headless screen), the script and how long to run; the
// game's own hooks are added by the caller.
te::ApplicationDef makeApplicationDef(const HostSettings& settings)
{
    const bool headless = settings.headless;
    te::ApplicationDef def;
    def.name = "tintabel";
    def.title = "Tintabel";
    def.userAgent = "Tintabel";
    def.headless = headless;
    // A window's view is made by the backend; its GL attributes must be in place before.
    if (!headless) RequestGlAttributes();
    WindowSize size{settings.windowWidth, settings.windowHeight};
    // The window opens where and as it was left, unless a size is asked for.
    const std::optional<te::WindowPlacement> kept =
        headless || size.width != 0 ? std::nullopt : LoadWindowState(WindowStatePath());
    if (kept) {
        size = {kept->width, kept->height};
        def.windowPositioned = kept->positioned;
        def.windowX = kept->x;
        def.windowY = kept->y;
        def.windowMaximised = kept->maximised;
        def.fullScreen = kept->fullScreen;
    }
    if (size.width == 0) size = headless ? WindowSize{720, 1280} : DefaultWindowSizeForDisplay();
    def.windowWidth = size.width;
    def.windowHeight = size.height;
    if (!headless)
        def.onWindowPlacement = [](const te::WindowPlacement& placement) {
            if (!SaveWindowState(WindowStatePath(), placement))
                std::fprintf(stderr, "tintabel: the window's state could not be kept in %s\n",
                             WindowStatePath().c_str());
        };
    def.randomSeed = settings.seed;
    def.scriptPath = settings.script;
    def.screenshotDir = settings.screenshots;
    if (settings.seconds)
        def.maxSeconds = *settings.seconds;
    else if (headless && settings.script.empty())
        def.maxSeconds = 4;
    return def;
}

} // namespace

int main(int argc, char** argv)
{
    HostSettings settings;
    if (const std::optional<int> status = readSettings(argc, argv, settings)) return *status;
    WritableLock lock;
    const std::string writable = openWritableFolder(settings, lock);
    if (writable.empty()) return 1;
    // A restore killed part way is finished or undone before anything reads the folder.
    for (const std::string& line : backup::SettleInterruptedRestore(writable))
        std::fprintf(stderr, "tintabel: %s\n", line.c_str());
    // Before anything opens a file in the folder: the restore replaces it whole.
    std::string error;
    if (!settings.restore.empty() && !restoreBackup(settings.restore, writable, lock, error)) {
        std::fprintf(stderr, "tintabel: could not restore %s\n", error.c_str());
        return 1;
    }
    HostCallLog log;
    if (!log.open(writable + kHostCallLog)) {
        std::fprintf(stderr, "tintabel: cannot write %s%s\n", writable.c_str(), kHostCallLog);
        return 1;
    }
    te::FileUtils::instance().setWritablePath(writable);
    if (!settings.lang.empty()) te::setLanguageOverride(settings.lang);

    const bool headless = settings.headless;
    // A dropped backup, or one picked from the settings: asked about, then restored.
    auto restoreDropped = [&](const std::string& file) {
        AskToRestoreDroppedBackup([&, file] {
            std::string why;
            if (!restoreBackup(file, writable, lock, why)) {
                std::fprintf(stderr, "tintabel: could not restore %s\n", why.c_str());
                TellPlayer(HostOutcome::RestoreRefused);
                return false;
            }
            // The log was in the folder the restore replaced.
            log.open(writable + kHostCallLog);
            return true;
        });
    };
    BackupPicker backupPicker(settings.pickBackup, !headless, restoreDropped,
                              [] { TellPlayer(HostOutcome::DropBackupToRestore); });
    AddressOpener opener;
    DesktopHost host(settings, log, opener, hostServices());
    host.setBackupPick([&backupPicker] { backupPicker.Pick(); });
    auto tellPlayer = [headless](const std::string& message) {
        std::fprintf(stderr, "tintabel: %s\n", message.c_str());
        if (!headless) te::performInMainThread([message] { ShowToast(message); });
    };
    DesktopCamera camera(settings.camera, tellPlayer);
    DesktopAlbum album(settings.album, tellPlayer);
    host.setCapture(&camera, &album);
    JniUtil::SetBridge(&host);

    te::ApplicationDef def = makeApplicationDef(settings);
    if (headless) def.soundLogPath = writable + kSoundLog;
    StartupPicture picture(settings.openPicture, headless);
    const std::string exeDir = executableDir();
    def.onStart = [&] {
        watchQuitSignals();
        picture.install();
        return AppDidFinishLaunching(
            {{withSlash(exeDir), withSlash(exeDir + "/../share/tintabel")}, settings.contentUrl});
    };
    def.onEnterBackground = [] { AppDidEnterBackground(); };
    def.onEnterForeground = [] { AppWillEnterForeground(); };
    // No frame or photo may reach the agent once it is gone.
    def.onEnd = [&] {
        camera.Stop();
        album.Stop();
        backupPicker.Stop();
        AppWillTerminate();
    };
    DropHandlers drops;
    drops.backup = restoreDropped;
    drops.image = [&album](const std::string& path) { album.Deliver(path); };
    def.onFileDropped = [&](const std::string& file) {
        if (!DispatchDrop(file, drops))
            std::fprintf(stderr, "tintabel: %s is not a file Tintabel takes\n", file.c_str());
    };

    int status = te::runApplication(def);
    camera.Stop();
    album.Stop();
    host.setCapture(nullptr, nullptr);
    ReleaseGlAttributes();
    JniUtil::SetBridge(nullptr);
    StartLogo::SetOnGameShown(nullptr);
    if (picture.Finish() || StartFailed()) return 1;
    return status;
}

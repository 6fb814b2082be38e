// tintabel in a browser: the page's canvas, the writable folder in IndexedDB
// (loaded by the page before this runs), the fonts and the resource pack
// shipped with the page, the content server at the page's own origin unless
// "?content=URL" names another, the language from the browser unless "?lang=".
#include "WebHost.h"
#include "WebPage.h"
#include "backup/BackupRestore.h"
#include "content/WritableLock.h"
#include "dialogs/HostOutcome.h"
#include "shell/AppLifecycle.h"
#include "shell/RestoreOnDrop.h"
#include "shell/StartLogo.h"
#include "shell/StartNotice.h"

#include "engine/backend/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "platform/JniUtil.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

namespace {

// The page loads this folder from IndexedDB before the game starts.
constexpr const char* kWritable = "/tintabel/data/";
constexpr const char* kHostCallLog = "host_calls.jsonl";
// "Tintabel is already open in another tab or window…"
constexpr int kFolderInUseTextId = 1062;
// "Your saved progress could not be read in this browser…"
constexpr int kFolderUnreadTextId = 1063;

HostCallLog& hostCallLog()
{
    // Outlives main: the browser runs the frames after it returns.
    static HostCallLog log;
    return log;
}

} // namespace

// A backup the player dropped on the page, written by the page to PATH: as
// on the desktop, the game asks first, and on yes the folder is replaced and
// the game starts again on it (the page's next write takes it to IndexedDB).
extern "C" EMSCRIPTEN_KEEPALIVE void tintabel_backup_dropped(const char* path)
{
    if (!path) return;
    AskToRestoreDroppedBackup([file = std::string(path)] {
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        const bool restored = backup::RestoreBackup(file, kWritable, lock, result, refusal);
        std::remove(file.c_str());
        if (!restored) {
            std::fprintf(stderr, "tintabel: could not restore %s: %s\n", file.c_str(),
                         refusal.Line().c_str());
            TellPlayer(HostOutcome::RestoreRefused);
            return false;
        }
        // The log was in the folder the restore replaced.
        hostCallLog().open(std::string(kWritable) + kHostCallLog);
        WebPage::PersistSoon();
        return true;
    });
}

int main()
{
    std::string lang = WebPage::Parameter("lang");
    if (lang.empty()) lang = WebPage::BrowserLanguage();
    if (!lang.empty()) te::setLanguageOverride(lang);
    static te::ApplicationDef def;
    def.name = "tintabel";
    def.title = "Tintabel";
    // Another tab holds the folder: this one says so, in the player's
    // language, as the game says everything, and touches none of it.
    if (WebPage::FolderInUse()) {
        def.onStart = [] {
            const bool shown = AppShowNoticeOnly({{"/"}, ""}, kFolderInUseTextId);
            if (shown) WebPage::MarkStarted();
            return shown;
        };
        return te::runApplication(def);
    }

    // Everything here outlives main: the browser runs the frames after it returns.
    HostCallLog& log = hostCallLog();
    if (!log.open(std::string(kWritable) + kHostCallLog))
        std::fprintf(stderr, "tintabel: cannot write %s%s\n", kWritable, kHostCallLog);
    te::FileUtils::instance().setWritablePath(kWritable);
    // A completed save is a renamed file: that is when the folder goes back to IndexedDB.
    te::setSavedFileObserver([](const std::string&) { WebPage::PersistSoon(); });
    if (WebPage::FolderUnread()) QueueStartNotice(kFolderUnreadTextId);

    // The page's loading view is the start screen (its white and the logo,
    // where the game draws it) while the code and the pack load: the game's
    // own is only the logo fading into the game.
    StartLogo::SetTiming({0.f, 0.3f, false});

    static WebHost host(WebHost::Settings{}, log);
    JniUtil::SetBridge(&host);

    std::string content = WebPage::Parameter("content");
    if (content.empty()) content = WebPage::Origin();
    if (!content.empty() && content.back() != '/') content += '/';

    def.onStart = [content] {
        const bool started = AppDidFinishLaunching({{"/"}, content});
        if (started) WebPage::MarkStarted();
        return started;
    };
    def.onEnterBackground = [] {
        AppDidEnterBackground();
        WebPage::PersistSoon();
    };
    def.onEnterForeground = [] { AppWillEnterForeground(); };
    return te::runApplication(def);
}

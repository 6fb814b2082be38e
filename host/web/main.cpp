// tintabel in a browser: the page's canvas, the writable folder in IndexedDB
// (loaded by the page before this runs), the fonts and the resource pack
// shipped with the page, the content server at the page's own origin unless
// "?content=URL" names another, the language from the browser unless "?lang=".
#include "WebHost.h"
#include "WebPage.h"
#include "shell/AppLifecycle.h"

#include "engine/backend/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "platform/JniUtil.h"

#include <cstdio>
#include <memory>

namespace {

// The page mounts IndexedDB here before the game starts.
constexpr const char* kWritable = "/data/";

} // namespace

int main()
{
    // Everything here outlives main: the browser runs the frames after it returns.
    static HostCallLog log;
    if (!log.open(std::string(kWritable) + "host_calls.jsonl"))
        std::fprintf(stderr, "tintabel: cannot write %shost_calls.jsonl\n", kWritable);
    te::FileUtils::instance().setWritablePath(kWritable);
    // A completed save is a renamed file: that is when the folder goes back to IndexedDB.
    te::setSavedFileObserver([](const std::string&) { WebPage::PersistSoon(); });
    std::string lang = WebPage::Parameter("lang");
    if (lang.empty()) lang = WebPage::BrowserLanguage();
    if (!lang.empty()) te::setLanguageOverride(lang);

    static WebHost host(WebHost::Settings{}, log);
    JniUtil::SetBridge(&host);

    std::string content = WebPage::Parameter("content");
    if (content.empty()) content = WebPage::Origin();
    if (!content.empty() && content.back() != '/') content += '/';

    static te::ApplicationDef def;
    def.name = "tintabel";
    def.title = "Tintabel";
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

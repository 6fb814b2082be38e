#include "WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// A string the page hands over: allocated on the game's heap, freed here.
EM_JS(char*, web_page_string, (const char* what, const char* arg), {
    var s = Module.tintabelPage.string(UTF8ToString(what), UTF8ToString(arg)) || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(int, web_page_answer, (const char* what, const char* a, const char* b, const char* c, int n), {
    return Module.tintabelPage.answer(UTF8ToString(what), UTF8ToString(a), UTF8ToString(b), UTF8ToString(c),
                                      n);
});

EM_JS(void, web_page_call, (const char* what, const char* a, const char* b, const char* c, int n), {
    Module.tintabelPage.call(UTF8ToString(what), UTF8ToString(a), UTF8ToString(b), UTF8ToString(c), n);
});

std::string take(const char* what, const std::string& arg = "")
{
    char* p = web_page_string(what, arg.c_str());
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

void call(const char* what, const std::string& a = "", const std::string& b = "", const std::string& c = "",
          int n = 0)
{
    web_page_call(what, a.c_str(), b.c_str(), c.c_str(), n);
}

} // namespace

namespace WebPage {

std::string Parameter(const std::string& name)
{
    return take("parameter", name);
}

std::string Origin()
{
    return take("origin");
}

std::string BrowserLanguage()
{
    return take("language");
}

bool FolderInUse()
{
    return !take("in-use").empty();
}

bool FolderUnread()
{
    return !take("unread").empty();
}

void PersistSoon()
{
    call("persist");
}

Shared Share(const std::string& path)
{
    const std::string how = take("share", path);
    return how == "sheet" ? Shared::Sheet : how == "download" ? Shared::Downloaded : Shared::Failed;
}

bool Download(const std::string& path, const std::string& prefix, const std::string& extension, bool remove)
{
    return web_page_answer("download", path.c_str(), prefix.c_str(), extension.c_str(), remove ? 1 : 0) == 1;
}

void Vibrate(int milliseconds)
{
    call("vibrate", "", "", "", milliseconds);
}

void OpenAddress(const std::string& address)
{
    if (!address.empty()) call("open", address);
}

void PickImage()
{
    call("pick-image");
}

void PickBackup()
{
    call("pick-backup");
}

bool CameraAvailable()
{
    return !take("camera").empty();
}

void StartCamera()
{
    call("camera-start");
}

void StopCamera()
{
    call("camera-stop");
}

void SwitchCamera()
{
    call("camera-switch");
}

void MarkStarted()
{
    call("started");
}

} // namespace WebPage

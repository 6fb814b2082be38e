// tintabel-board-harness: opens one picture on the colouring board headless,
// the way the game's start-up would, plays a script and ends when the board
// closes or the script is done.
//
//   tintabel-board-harness --writable DIR --picture ID [--photo] --script FILE
//                          [--screenshots DIR] [--assets DIR]... [--no-pack] [--seconds S]
//                          [--window WxH]
//
// Every host and dialog call goes to DIR/host_calls.jsonl, every sound that would
// have played to DIR/sounds.log; the board's state
// at the end (scale, counts, selection) to DIR/board_state.json.
#include "HarnessHost.h"

#include "board/DrawPanel.h"
#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "pack/PackFiles.h"
#include "picture/PicturePaths.h"

#include "engine/actions/InstantActions.h"
#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options
{
    std::string writable, script, screenshots;
    std::vector<std::string> assets;
    int picture = 0;
    bool hasPicture = false, photo = false, noPack = false;
    double seconds = 0;
    int windowW = 720, windowH = 1280;
};

bool ParseInt(const char* text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || end == text || v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--writable") {
            if (!value(o.writable)) return error = "--writable needs a directory", false;
        } else if (a == "--picture") {
            if (!value(v) || !ParseInt(v.c_str(), o.picture))
                return error = "--picture needs a number", false;
            o.hasPicture = true;
        } else if (a == "--photo") {
            o.photo = true;
        } else if (a == "--script") {
            if (!value(o.script)) return error = "--script needs a file", false;
        } else if (a == "--screenshots") {
            if (!value(o.screenshots)) return error = "--screenshots needs a directory", false;
        } else if (a == "--assets") {
            if (!value(v)) return error = "--assets needs a directory", false;
            o.assets.push_back(v);
        } else if (a == "--no-pack") {
            o.noPack = true;
        } else if (a == "--window") {
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(v.substr(0, x).c_str(), o.windowW) ||
                !ParseInt(v.substr(x + 1).c_str(), o.windowH) || o.windowW < 16 || o.windowH < 16)
                return error = "--window needs WIDTHxHEIGHT", false;
        } else if (a == "--seconds") {
            if (!value(v)) return error = "--seconds needs a number", false;
            o.seconds = std::atof(v.c_str());
        } else {
            return error = "unknown option " + a, false;
        }
    }
    if (o.writable.empty()) return error = "--writable DIR is required", false;
    if (!o.hasPicture) return error = "--picture ID is required", false;
    return true;
}

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string ExecutableDir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : WithSlash(exe.parent_path().string());
}

void WriteState(const std::string& path, DrawPanel* panel, bool closed)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("closed");
    w.Bool(closed);
    w.Key("loaded");
    w.Bool(panel && panel->IsLoaded());
    if (panel && panel->IsLoaded()) {
        te::Node* board = panel->GetBoardNode();
        w.Key("scale");
        w.Double(board->getScale());
        w.Key("minScale");
        w.Double(panel->GetMinScale());
        w.Key("maxScale");
        w.Double(panel->GetMaxScale());
        w.Key("positionX");
        w.Double(board->getPositionX());
        w.Key("positionY");
        w.Double(board->getPositionY());
        w.Key("selectedColor");
        w.Int(panel->GetSelectedColor());
        w.Key("remainTotal");
        w.Int(panel->GetRemainTotal());
        w.Key("totalGrids");
        w.Int(panel->Model().totalGrids());
        w.Key("bucketMode");
        w.Bool(panel->InBucketMode());
        w.Key("percent");
        w.String(panel->PercentText().c_str());
        w.Key("toolsVisible");
        w.Bool(panel->GetDrawTools() && panel->GetDrawTools()->isVisible());
    }
    w.EndObject();
    std::ofstream(path, std::ios::trunc) << buffer.GetString() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::fprintf(stderr, "tintabel-board-harness: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.writable, ec);
    if (ec) {
        std::fprintf(stderr, "tintabel-board-harness: cannot create %s: %s\n", o.writable.c_str(),
                     ec.message().c_str());
        return 1;
    }
    const std::string writable = WithSlash(std::filesystem::absolute(o.writable).string());

    te::FileUtils& files = te::FileUtils::instance();
    files.setWritablePath(writable);
    for (const char* dir : {"myworks/mydata/", "myworks/myimage/", "photo/images/", "photo/works/"})
        files.createDirectory(writable + dir);
    std::vector<std::string> search;
    for (const std::string& a : o.assets) search.push_back(WithSlash(std::filesystem::absolute(a).string()));
    search.push_back(writable + "download/");
    search.push_back(writable + "myworks/");
    search.push_back(ExecutableDir());
    files.setSearchPaths(search);
    if (!o.noPack) zbReadData();
    GameConfig::GetInstance()->LoadImagesCnf();

    HarnessHost host;
    if (!host.Open(writable + "host_calls.jsonl")) {
        std::fprintf(stderr, "tintabel-board-harness: cannot write %shost_calls.jsonl\n", writable.c_str());
        return 1;
    }
    host.SetWorksImagePath(
        [writable](int id, bool photo) { return picfile::WorksImagePath(id, photo, writable); });
    const std::string statePath = writable + "board_state.json";
    DrawPanel* panel = nullptr;
    host.SetOnClose([&](int, bool, bool) {
        WriteState(statePath, panel, true);
        // Removal waits for the action step: the board is still inside its own handler.
        if (panel) panel->runAction(te::RemoveSelf::create());
        panel = nullptr;
        te::Director::instance().end();
    });

    te::ApplicationDef def;
    def.name = "tintabel-board-harness";
    def.headless = true;
    def.windowWidth = o.windowW;
    def.windowHeight = o.windowH;
    def.scriptPath = o.script;
    def.screenshotDir = o.screenshots;
    def.soundLogPath = writable + "sounds.log";
    def.maxSeconds = o.seconds;
    def.onStart = [&]() {
        te::Director& director = te::Director::instance();
        director.setAnimationInterval(1.0 / 60.0);
        const DesignSize design = FitDesignResolution(float(o.windowW), float(o.windowH));
        director.setDesignResolutionSize(design.width, design.height, te::ResolutionPolicy::NoBorder);
        te::Scene* scene = te::Scene::create();
        director.runWithScene(scene);
        panel = DrawPanel::create(o.picture, &host, o.photo);
        scene->addChild(panel, 10);
        return true;
    };
    def.onEnd = [&]() {
        // Ending with the board open saves the work, as the game does at quit.
        if (panel) {
            panel->SaveWithoutClosing(true);
            WriteState(statePath, panel, false);
        }
        GameDB::DestroyInstance();
    };
    return te::runApplication(def);
}

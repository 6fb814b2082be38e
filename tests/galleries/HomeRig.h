// The home gallery on a headless 720 × 480 engine over a small catalogue:
// recording hosts and a downloader stand-in that record what the panel asks, and
// helpers that touch tiles where the grid lays them out.
#pragma once

#include "galleries/MainPanel.h"
#include "galleries/PictureFetch.h"
#include "support/FakeScreenHosts.h"

#include "engine/backend/Application.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hometest {

namespace fs = std::filesystem;

constexpr int kWidth = 720, kHeight = 480;

// Stands for the downloader: the tests decide when a picture is in or given
// up, and every panel listening hears it.
class ManualFetch : public PictureFetch
{
public:
    void Listen(te::Node* owner, Callback r, Callback f) override
    {
        owners[owner] = {std::move(r), std::move(f)};
    }
    void Forget(te::Node* owner) override { owners.erase(owner); }
    void AskThumbnail(int id) override { asks.push_back("png " + std::to_string(id)); }
    void AskData(int id) override { asks.push_back("zb " + std::to_string(id)); }
    void ready(int id) { Tell(id, true); }
    void failed(int id) { Tell(id, false); }
    std::map<te::Node*, std::pair<Callback, Callback>> owners;
    std::vector<std::string> asks;

private:
    void Tell(int id, bool in)
    {
        auto copy = owners;
        for (auto& [owner, calls] : copy)
            if (owners.count(owner) && (in ? calls.first : calls.second))
                (in ? calls.first : calls.second)(id);
    }
};

// The fixture catalogue: types as "id,title,name,rows" lines; pictures by type.
struct Catalogue
{
    std::vector<std::string> types;
    std::map<int, std::vector<int>> pictures; // type → ids in table order
    std::set<int> withoutThumbnail, withoutData;
};

// The usual one: an empty type listed first, a two-row type of 9, a long
// one-row type, a type listed twice and one asking for 9 rows.
Catalogue StandardCatalogue();

class HomeRig
{
public:
    explicit HomeRig(const Catalogue& catalogue, bool featured = false,
                     std::function<bool(int)> isPackaged = nullptr, int windowHeight = kHeight);
    ~HomeRig();

    // Writes a picture's missing files into the fixture, as a download would.
    void Deliver(int id);
    void Frames(int n) { session.step(n); }
    // Window point (top-left origin) of an item's cell centre in a strip.
    te::Vec2 CellWindow(int typeId, int item) const;
    // Moves a strip's / the page's container at once, as a fling's frame does.
    void JumpStrip(int typeId, float offset);
    void JumpPage(float offsetFromTop);
    te::Node* Tile(int typeId, int item) const;
    int State(int typeId, int item) const;

    fs::path root, writable;
    te::HeadlessSession session;
    FakeScreenHosts host;
    ManualFetch fetch;
    MainPanel* panel = nullptr;
    std::vector<std::string> messages;
};

} // namespace hometest

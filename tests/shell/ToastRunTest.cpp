// The toasts of a share, a time-lapse and a backup through the real game in
// each of its ten languages and at several window sizes: the words of the
// player's language with the place in its short form, and every toast's text
// inside its box, read from the shots.
#include "GameRun.h"
#include "content/zbUtil.h"
#include "support/SourceTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

using namespace e2e;

namespace {

struct Language
{
    const char* code;
    int column; // of the text table, after the id
    const char* window;
};

// Every language once; the windows from a small phone to a tall one and a tablet.
const Language kLanguages[] = {
    {"zh_CN", 0, "720x1280"}, {"zh_TW", 1, "480x800"}, {"en", 2, "1080x2340"}, {"fr", 3, "480x800"},
    {"de", 4, "720x1280"},    {"es", 5, "480x800"},    {"pt", 6, "600x1024"},  {"ru", 7, "480x800"},
    {"ja", 8, "720x1280"},    {"ko", 9, "768x1024"},
};

constexpr int kPictureSaved = 900, kTimeLapseSaved = 901, kBackupSaved = 902;

std::vector<std::string> ToastLines(const std::string& err)
{
    std::vector<std::string> toasts;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("toast: ", 0) == 0) toasts.push_back(line.substr(7));
    return toasts;
}

struct Box
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive
    bool found() const { return x1 >= x0 && y1 >= y0; }
};

int MaxChannel(const uint8_t* p)
{
    return std::max({p[0], p[1], p[2]});
}

int MinChannel(const uint8_t* p)
{
    return std::min({p[0], p[1], p[2]});
}

// What the toast changed: the pixels that differ by more than a shade. It
// goes wherever the screen has no control, so the whole height counts.
Box ToastBox(const te::Image& before, const te::Image& with)
{
    Box box;
    box.x0 = with.width;
    box.y0 = with.height;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const uint8_t *a = before.pixel(x, y), *b = with.pixel(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
            if (d <= 40) continue;
            box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
        }
    return box;
}

// The toast is a dark box with light text: text that ran past the box would
// cross the box's inner margin, so that margin holds only the box's own dark;
// the text itself is inside.
void ExpectTextInsideItsBox(const te::Image& before, const te::Image& with, const std::string& what)
{
    SCOPED_TRACE(what);
    const Box b = ToastBox(before, with);
    ASSERT_TRUE(b.found()) << "no toast on the shot";
    EXPECT_GE(b.x0, 8);
    EXPECT_LE(b.x1, with.width - 9);
    // Window pixels per design point, near enough: the box's margins are 36 × 22 points.
    const float scale = with.width / 720.0f;
    const int marginX = std::max(3, int(36 * scale * 0.6f)), marginY = std::max(3, int(22 * scale * 0.6f));
    const int corner = std::min((b.y1 - b.y0) / 2, int(40 * scale));
    auto dark = [&](int x0, int y0, int x1, int y1) {
        int light = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (MaxChannel(with.pixel(x, y)) > 110) ++light;
        return light;
    };
    EXPECT_EQ(dark(b.x0 + corner, b.y0 + 2, b.x1 - corner, b.y0 + marginY), 0) << "text over the top";
    EXPECT_EQ(dark(b.x0 + corner, b.y1 - marginY, b.x1 - corner, b.y1 - 2), 0) << "text under the bottom";
    EXPECT_EQ(dark(b.x0 + 2, b.y0 + corner, b.x0 + marginX, b.y1 - corner), 0) << "text past the left";
    EXPECT_EQ(dark(b.x1 - marginX, b.y0 + corner, b.x1 - 2, b.y1 - corner), 0) << "text past the right";
    int text = 0;
    for (int y = b.y0 + marginY; y <= b.y1 - marginY; ++y)
        for (int x = b.x0 + marginX; x <= b.x1 - marginX; ++x)
            if (MinChannel(with.pixel(x, y)) > 180) ++text;
    EXPECT_GT(text, 40) << "the box holds its text";
}

// Paint a stroke across the picture's upper half, share the picture and the
// time-lapse, back up from the settings; a shot before each toast and one while it shows.
// The time-lapse's toast comes once its file is written, later on a loaded
// machine, so it is waited for by name (the share's toast gone first, and the
// time-lapse's before the backup's); the bound only stops a run that hangs.
std::string Script(const std::string& window)
{
    const int w = std::atoi(window.c_str()), h = std::atoi(window.c_str() + window.find('x') + 1);
    const std::string y = std::to_string(h * 5 / 16), x0 = std::to_string(w * 5 / 12),
                      x1 = std::to_string(w * 6 / 12);
    return "wait 3.6\ndown 0 " + x0 + " " + y + "\nwait 0.25\nmove 0 " + x1 + " " + y + "\nup 0 " + x1 + " " +
           y +
           "\nwait 0.3\ntap @board/top/share\nwait 0.5\n"
           "shot share_before.png\ntap @share_ui/share\nwait 0.4\nshot share.png\n"
           "wait 3\nshot lapse_before.png\ntap @share_ui/lapse\nwait @toast 120\nshot lapse.png\nwait 3\n"
           "key back\nwait 0.5\nkey back\nwait 1\ntap @menu/setting\nwait 0.5\n"
           "shot backup_before.png\ntap @backup/btn\nwait 0.4\nshot backup.png\n";
}

TEST(ToastRun, EveryLanguageSaysWhereItSavedInsideTheBox)
{
    const auto texts = testsupport::SourceTexts();
    ASSERT_TRUE(texts.count(kPictureSaved) && texts.count(kTimeLapseSaved) && texts.count(kBackupSaved));
    std::vector<std::unique_ptr<Sandbox>> boxes;
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        boxes.push_back(std::make_unique<Sandbox>());
        Sandbox& box = *boxes.back();
        box.seedTutorialShown();
        box.writeConfig("documents-dir = " + box.documents().string() + "\n");
        box.writeScript("toasts.txt", Script(kLanguages[i].window));
    }
    // A few runs at a time: each is a whole game.
    std::vector<RunResult> results(std::size(kLanguages));
    const size_t together = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    for (size_t first = 0; first < std::size(kLanguages); first += together) {
        std::vector<std::future<RunResult>> runs;
        for (size_t i = first; i < std::min(first + together, std::size(kLanguages)); ++i)
            runs.push_back(std::async(std::launch::async, [&, i] {
                const Sandbox& box = *boxes[i];
                return box.game({"--headless", "--lang", kLanguages[i].code, "--window", kLanguages[i].window,
                                 "--open-picture", "60001", "--script",
                                 (box.root() / "toasts.txt").string()});
            }));
        for (size_t i = first; i < first + runs.size(); ++i) results[i] = runs[i - first].get();
    }

    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        const Language& lang = kLanguages[i];
        const Sandbox& box = *boxes[i];
        SCOPED_TRACE(std::string(lang.code) + " at " + lang.window);
        const RunResult& r = results[i];
        ASSERT_EQ(r.status, 0) << r.err;
        // The places as a player names them: the last two folders, never the whole path.
        const std::string pictures = "pictures \u203a Tintabel";
        const std::string documents = box.root().filename().string() + " \u203a documents";
        auto say = [&](int id, const std::string& place) {
            return zbUtil::FillIn(texts.at(id)[lang.column], "place", place);
        };
        EXPECT_EQ(ToastLines(r.err),
                  (std::vector<std::string>{say(kPictureSaved, pictures), say(kTimeLapseSaved, pictures),
                                            say(kBackupSaved, documents)}));
        for (const char* shot : {"share", "lapse", "backup"}) {
            te::Image before, with;
            ASSERT_TRUE(LoadShot(box.shots() / (std::string(shot) + "_before.png"), before));
            ASSERT_TRUE(LoadShot(box.shots() / (std::string(shot) + ".png"), with));
            ExpectTextInsideItsBox(before, with, shot);
        }
    }
}

} // namespace

// db dump | seed: the player database of a writable directory, read and
// written by the game's own GameDB.
#include "CliIO.h"
#include "Command.h"
#include "content/CatalogueTables.h"
#include "content/GameDB.h"
#include "content/Preferences.h"
#include "content/WritableLock.h"

#include <filesystem>
#include <sstream>

namespace {

int PrintDb(GameDB& db)
{
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("completedCount");
    json.Int(db.completedCount);
    json.Key("tutorialShown");
    json.Int(db.tutorialShown);
    json.Key("works");
    json.StartArray();
    for (const Works_s& w : db.GetWorksList()) {
        json.StartObject();
        json.Key("imageId");
        json.Int(w.imageId);
        json.Key("totalGrids");
        json.Int(w.totalGrids);
        json.Key("filledGrids");
        json.Int(w.filledGrids);
        json.Key("completeTimes");
        json.Int(w.completeTimes);
        json.EndObject();
    }
    json.EndArray();
    json.Key("ids");
    json.StartArray();
    for (int id : db.GetUnlockedIds()) json.Int(id);
    json.EndArray();
    json.Key("photos");
    json.StartArray();
    for (const Photo_s& p : db.LoadPhotoDB()) {
        json.StartObject();
        json.Key("photoId");
        json.Int(p.photoId);
        json.Key("totalGrids");
        json.Int(p.totalGrids);
        json.Key("filledGrids");
        json.Int(p.filledGrids);
        json.EndObject();
    }
    json.EndArray();
    json.Key("settings");
    json.StartObject();
    json.Key("praiseDone");
    json.Int(db.praiseDone);
    json.Key("newPlayerStamp");
    json.Int(db.newPlayerStamp);
    json.Key("longPressShakeOff");
    json.Int(db.longPressShakeOff);
    json.Key("lightFillingOff");
    json.Int(db.lightFillingOff);
    json.Key("cameraTipSeen");
    json.Int(db.cameraTipSeen);
    json.Key("halfLayerDay");
    json.Int(db.halfLayerDay);
    json.Key("halfLayerTipShown");
    json.Int(db.halfLayerTipShown);
    json.EndObject();
    json.Key("preferences");
    json.StartObject();
    const Preferences preferences(db.Directory());
    json.Key(Preferences::kClearNumbersKey);
    json.Bool(preferences.ClearNumbers());
    json.Key(Preferences::kSoundKey);
    json.Bool(preferences.Sound());
    json.EndObject();
    // Damaged files found by this read, and where they are now.
    json.Key("damaged");
    json.StartArray();
    for (const GameDB::Recovery& r : db.Recoveries()) {
        json.StartObject();
        json.Key("file");
        cli::WriteString(json, r.file);
        json.Key("copy");
        cli::WriteString(json, r.copy);
        json.Key("fromPrevious");
        json.Bool(r.fromPrevious);
        json.Key("records");
        json.Int(r.records);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return cli::PrintJson(buffer);
}

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

int RunDump(const cli::Invocation& in)
{
    const std::string& dir = in.operands[0];
    if (!IsDirectory(dir)) return cli::Fail(dir + ": no such directory");
    // Looking moves nothing: the folder may belong to a running game.
    GameDB db(dir, GameDB::Access::ReadOnly);
    return PrintDb(db);
}

// Splits "a,b,c" into its pieces; false when one is empty.
bool Pieces(const std::string& text, char separator, std::vector<std::string>& out)
{
    out.clear();
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, separator)) {
        if (piece.empty()) return false;
        out.push_back(piece);
    }
    return !out.empty() && text.back() != separator;
}

bool Number(const cli::Invocation& in, const char* option, int lo, int hi, int& value, std::string& error)
{
    if (!in.hasOption(option)) return true;
    if (catalogue::ParseDecimal(in.option(option), value) && value >= lo && value <= hi) return true;
    error = std::string(option) + " takes a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
}

// Seeds a writable directory through the game's own writer, for end-to-end
// tests and for trying a state by hand. Every save goes through the writer's
// temporary file and rename.
int RunSeed(const cli::Invocation& in)
{
    const std::string& dir = in.operands[0];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!IsDirectory(dir)) return cli::Fail(dir + ": cannot be created");
    // Held until the end: a game started meanwhile is turned away, and a game
    // already running would undo the change at its next save.
    WritableLock lock;
    std::string lockError;
    if (lock.acquire(dir, lockError) != WritableLock::Result::Locked) return cli::Fail(lockError);

    std::string error;
    int tutorial = -1, completed = -1, stamp = -1, praise = -1, clearNumbers = -1, sound = -1;
    if (!Number(in, "--tutorial-shown", 0, 1, tutorial, error) ||
        !Number(in, "--clear-numbers", 0, 1, clearNumbers, error) ||
        !Number(in, "--sound", 0, 1, sound, error) ||
        !Number(in, "--completed-count", 0, INT32_MAX, completed, error) ||
        !Number(in, "--new-player-stamp", 0, INT32_MAX, stamp, error) ||
        !Number(in, "--praise-done", 0, 1, praise, error))
        return cli::Fail(error);
    std::vector<int> unlock;
    std::vector<std::string> pieces;
    if (in.hasOption("--unlock")) {
        if (!Pieces(in.option("--unlock"), ',', pieces)) return cli::Fail("--unlock takes ID[,ID...]");
        for (const std::string& p : pieces) {
            int id = 0;
            if (!catalogue::ParseDecimal(p, id)) return cli::Fail("--unlock takes ID[,ID...]");
            unlock.push_back(id);
        }
    }
    struct Work
    {
        int id, total, filled;
    };
    std::vector<Work> works;
    if (in.hasOption("--work")) {
        const char* usage = "--work takes ID:TOTAL:FILLED[,ID:TOTAL:FILLED...]";
        if (!Pieces(in.option("--work"), ',', pieces)) return cli::Fail(usage);
        for (const std::string& p : pieces) {
            std::vector<std::string> f;
            Work w{};
            if (!Pieces(p, ':', f) || f.size() != 3 || !catalogue::ParseDecimal(f[0], w.id) ||
                !catalogue::ParseDecimal(f[1], w.total) || !catalogue::ParseDecimal(f[2], w.filled) ||
                w.total < 0 || w.filled < 0 || w.filled > w.total)
                return cli::Fail(usage);
            works.push_back(w);
        }
    }

    GameDB db(dir);
    // Given in order, the first work ends up first in the list, as if opened last.
    for (auto w = works.rbegin(); w != works.rend(); ++w) db.ChangeImage(w->id, w->total, w->filled);
    for (int id : unlock) db.UnlockImage(id);
    if (tutorial >= 0) db.tutorialShown = static_cast<unsigned char>(tutorial);
    if (completed >= 0) db.completedCount = completed;
    if (!db.Save()) return cli::Fail(db.Directory() + "game.dat: cannot be written");
    if (stamp >= 0 || praise >= 0) {
        if (stamp >= 0) db.newPlayerStamp = stamp;
        if (praise >= 0) db.praiseDone = praise;
        if (!db.SaveSetting()) return cli::Fail(db.Directory() + "setting.data: cannot be written");
    }
    if (clearNumbers >= 0 || sound >= 0) {
        Preferences preferences(dir);
        if (clearNumbers >= 0 && !preferences.SetClearNumbers(clearNumbers == 1))
            return cli::Fail(db.Directory() + Preferences::kFileName + ": cannot be written");
        if (sound >= 0 && !preferences.SetSound(sound == 1))
            return cli::Fail(db.Directory() + Preferences::kFileName + ": cannot be written");
    }
    GameDB reread(dir, GameDB::Access::ReadOnly);
    return PrintDb(reread);
}

cli::Registrar dump({.group = "db",
                     .verb = "dump",
                     .operands = "DIR",
                     .summary = "the player database of a writable directory, read as the game reads it",
                     .minOperands = 1,
                     .maxOperands = 1,
                     .run = RunDump});
cli::Registrar seed({.group = "db",
                     .verb = "seed",
                     .operands = "DIR",
                     .summary = "changes the player database of DIR through the game's writer, then dumps it "
                                "(--work ID:TOTAL:FILLED,... --unlock ID,...)",
                     .minOperands = 1,
                     .maxOperands = 1,
                     .options = {"--tutorial-shown", "--completed-count", "--unlock", "--work",
                                 "--new-player-stamp", "--praise-done", "--clear-numbers", "--sound"},
                     .run = RunSeed});

} // namespace

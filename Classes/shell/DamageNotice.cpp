#include "shell/DamageNotice.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/zbUtil.h"
#include "engine/platform/Log.h"

#include <string>

namespace {

constexpr int kDamagedProgressTextId = 818;
constexpr int kRebuiltTextId = 850;

// A player names a file by its own name: both files lie in the game's own
// folder, which a sentence gains nothing by spelling out.
std::string FileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void ShowDamageNotices()
{
    GameDB* db = GameDB::GetInstance();
    db->LoadPhotoDB();
    // Each damage is found by one read and the file is moved aside then, so
    // the next start has nothing to tell.
    for (const GameDB::Recovery& r : db->Recoveries()) {
        // The whole paths, for whoever comes to look for the copy.
        te::logLine("player file %s%s damaged, set aside as %s", db->Directory().c_str(), r.file.c_str(),
                    r.copy.c_str());
        std::string text = GameConfig::GetInstance()->GetText(kDamagedProgressTextId);
        text = zbUtil::FillIn(text, "file", FileName(r.file));
        text = zbUtil::FillIn(text, "count", std::to_string(r.records));
        text = zbUtil::FillIn(text, "copy", FileName(r.copy));
        if (r.rebuilt > 0)
            text += "\n" + zbUtil::FillIn(GameConfig::GetInstance()->GetText(kRebuiltTextId), "rebuilt",
                                          std::to_string(r.rebuilt));
        zbUtil::MessageBox(text);
    }
}

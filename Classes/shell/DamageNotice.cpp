#include "shell/DamageNotice.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/zbUtil.h"

#include <string>

namespace {

constexpr int kDamagedProgressTextId = 818;
constexpr int kRebuiltTextId = 850;

} // namespace

void ShowDamageNotices()
{
    GameDB* db = GameDB::GetInstance();
    db->LoadPhotoDB();
    // Each damage is found by one read and the file is moved aside then, so
    // the next start has nothing to tell.
    for (const GameDB::Recovery& r : db->Recoveries()) {
        std::string text = GameConfig::GetInstance()->GetText(kDamagedProgressTextId);
        text = zbUtil::FillIn(text, "file", db->Directory() + r.file);
        text = zbUtil::FillIn(text, "count", std::to_string(r.records));
        text = zbUtil::FillIn(text, "copy", r.copy);
        if (r.rebuilt > 0)
            text += "\n" + zbUtil::FillIn(GameConfig::GetInstance()->GetText(kRebuiltTextId), "rebuilt",
                                          std::to_string(r.rebuilt));
        zbUtil::MessageBox(text);
    }
}

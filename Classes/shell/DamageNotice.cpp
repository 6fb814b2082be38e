// The text names its parts by placeholder, so each language orders them freely.
#include "shell/DamageNotice.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/zbUtil.h"

#include <string>

namespace {

constexpr int kDamagedProgressTextId = 818;
constexpr int kRebuiltTextId = 850;

void Replace(std::string& text, const std::string& key, const std::string& value)
{
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

} // namespace

void ShowDamageNotices()
{
    GameDB* db = GameDB::GetInstance();
    db->LoadPhotoDB();
    // Each damage is found by one read and the file is moved aside then, so
    // the next start has nothing to tell.
    for (const GameDB::Recovery& r : db->Recoveries()) {
        std::string text = GameConfig::GetInstance()->GetText(kDamagedProgressTextId);
        Replace(text, "{file}", db->Directory() + r.file);
        Replace(text, "{count}", std::to_string(r.records));
        Replace(text, "{copy}", r.copy);
        if (r.rebuilt > 0) {
            std::string more = GameConfig::GetInstance()->GetText(kRebuiltTextId);
            Replace(more, "{rebuilt}", std::to_string(r.rebuilt));
            text += "\n" + more;
        }
        zbUtil::MessageBox(text);
    }
}

#include "shell/StartNotice.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"

#include <vector>

namespace {

std::vector<int>& queued()
{
    static std::vector<int> ids;
    return ids;
}

} // namespace

void QueueStartNotice(int textId)
{
    queued().push_back(textId);
}

void ShowStartNotices()
{
    // A restart of the game scene (a restored backup) does not say them again.
    std::vector<int> ids;
    ids.swap(queued());
    for (int id : ids) zbUtil::MessageBox(GameConfig::GetInstance()->GetText(id));
}

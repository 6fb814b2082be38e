// Main-thread state only: every save runs there.
#include "content/SaveNotice.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"

namespace zbUtil {

namespace {

constexpr int kSaveFailedTextId = 851;
bool told = false;
int shown = 0;

} // namespace

void TellSaveFailed()
{
    if (told) return;
    told = true;
    ++shown;
    MessageBox(GameConfig::GetInstance()->GetText(kSaveFailedTextId));
}

void NoteSaveSucceeded()
{
    told = false;
}

} // namespace zbUtil

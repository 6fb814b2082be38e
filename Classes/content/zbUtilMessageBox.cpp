// The message box sits apart from the other helpers: it is the one that needs
// the catalogue (for the application title) and the platform.
#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "engine/platform/MessageBox.h"

namespace zbUtil {

void MessageBox(const std::string& text)
{
    te::messageBox(text, GameConfig::GetInstance()->GetTitle());
}

} // namespace zbUtil

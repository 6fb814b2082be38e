// Reads the timelines of a layout file into Timeline actions.
#pragma once

#include "engine/ui/LayoutJson.h"
#include "engine/ui/Timeline.h"

namespace te::ui::layoutjson {

// keyBudget counts down the keys a file may still have. Throws Fault.
RefPtr<Timeline> readTimeline(const Json& j, const std::string& where, int& keyBudget);

} // namespace te::ui::layoutjson

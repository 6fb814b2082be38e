/*
 * Holds the one runner pointer without owning it; null until install() sets it.
 */
#include "engine/scene/ActionRunner.h"

namespace te {

static ActionRunner* s_runner = nullptr;

ActionRunner* ActionRunner::installed()
{
    return s_runner;
}

void ActionRunner::install(ActionRunner* runner)
{
    s_runner = runner;
}

} // namespace te

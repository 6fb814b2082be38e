/*
 * Holds the one delivery pointer without owning it; null until install() sets it.
 */
#include "engine/scene/InputDelivery.h"

namespace te {

static InputDelivery* s_delivery = nullptr;

InputDelivery* InputDelivery::installed()
{
    return s_delivery;
}

void InputDelivery::install(InputDelivery* delivery)
{
    s_delivery = delivery;
}

} // namespace te

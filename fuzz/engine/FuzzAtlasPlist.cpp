// Atlas property lists come with the art: any bytes must parse or be refused.
#include "engine/scene/SpriteFrameCache.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::Atlas atlas;
    std::string error;
    te::parseAtlasPlist(std::string(reinterpret_cast<const char*>(data), size), atlas, error);
    return 0;
}

// Sprite frames by name, read from the XML property lists that texture
// packers write (format 2 and 3: frame, offset, rotated, sourceSize; or
// textureRect, spriteOffset, textureRotated, spriteSourceSize).
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace te {

class SpriteFrameCache
{
public:
    static SpriteFrameCache& instance();

    // Reads the atlas and its texture (the plist's textureFileName, resolved
    // beside the plist, or `texturePath` when given). False and one log line
    // when the list or its texture cannot be used; frames already cached stay.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath = "");
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeAll();
    size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> byFile_;
};

// The atlas reader alone: parses the property list into named frames, in
// texture pixels. Exposed for the fuzz target and the tools.
struct AtlasFrame
{
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};
struct Atlas
{
    std::string textureFileName;
    std::vector<AtlasFrame> frames;
};
// False with a reason in `error` on malformed XML, an unknown format or a frame
// whose numbers do not parse.
bool parseAtlasPlist(const std::string& xml, Atlas& out, std::string& error);

} // namespace te

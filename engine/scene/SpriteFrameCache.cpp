#include "engine/scene/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace te {

namespace {

// The numbers of "{{x,y},{w,h}}" or "{x,y}", exactly `count` of them.
bool numbers(const std::string& s, float* out, int count)
{
    int found = 0;
    const char* p = s.c_str();
    while (*p) {
        if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v) || found == count) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

bool stringOf(const PlistValue& d, const char* key, std::string& out)
{
    const PlistValue* v = d.find(key);
    if (!v || v->type != PlistValue::Type::String) return false;
    out = v->text;
    return true;
}

bool boolOf(const PlistValue& d, const char* key)
{
    const PlistValue* v = d.find(key);
    return v && v->type == PlistValue::Type::Boolean && v->boolean;
}

double numberOf(const PlistValue& d, const char* key, double fallback)
{
    const PlistValue* v = d.find(key);
    if (!v || (v->type != PlistValue::Type::Integer && v->type != PlistValue::Type::Real)) return fallback;
    return v->number;
}

bool frameOf(const std::string& name, const PlistValue& d, int format, AtlasFrame& f, std::string& error)
{
    f.name = name;
    float r[4] = {}, o[2] = {}, s[2] = {};
    std::string text;
    if (format == 0) {
        double x = numberOf(d, "x", NAN), y = numberOf(d, "y", NAN), w = numberOf(d, "width", NAN),
               h = numberOf(d, "height", NAN);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
            error = "frame " + name + " lacks x, y, width or height";
            return false;
        }
        f.rect = Rect(float(x), float(y), float(w), float(h));
        f.offset = Vec2(float(numberOf(d, "offsetX", 0)), float(numberOf(d, "offsetY", 0)));
        f.sourceSize = Size(float(numberOf(d, "originalWidth", w)), float(numberOf(d, "originalHeight", h)));
    } else if (format == 1 || format == 2) {
        if (!stringOf(d, "frame", text) || !numbers(text, r, 4)) {
            error = "frame " + name + " has no usable frame rectangle";
            return false;
        }
        f.rect = Rect(r[0], r[1], r[2], r[3]);
        if (stringOf(d, "offset", text) && !numbers(text, o, 2)) {
            error = "frame " + name + " has a bad offset";
            return false;
        }
        f.offset = Vec2(o[0], o[1]);
        s[0] = r[2], s[1] = r[3];
        if (stringOf(d, "sourceSize", text) && !numbers(text, s, 2)) {
            error = "frame " + name + " has a bad source size";
            return false;
        }
        f.sourceSize = Size(s[0], s[1]);
        f.rotated = format == 2 && boolOf(d, "rotated");
    } else {
        if (!stringOf(d, "textureRect", text) || !numbers(text, r, 4)) {
            error = "frame " + name + " has no usable texture rectangle";
            return false;
        }
        f.rect = Rect(r[0], r[1], r[2], r[3]);
        if (stringOf(d, "spriteOffset", text) && !numbers(text, o, 2)) {
            error = "frame " + name + " has a bad sprite offset";
            return false;
        }
        f.offset = Vec2(o[0], o[1]);
        s[0] = r[2], s[1] = r[3];
        if (stringOf(d, "spriteSourceSize", text) && !numbers(text, s, 2)) {
            error = "frame " + name + " has a bad source size";
            return false;
        }
        f.sourceSize = Size(s[0], s[1]);
        f.rotated = boolOf(d, "textureRotated");
    }
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width <= 0 || f.rect.size.height <= 0 ||
        f.sourceSize.width <= 0 || f.sourceSize.height <= 0) {
        error = "frame " + name + " has a negative or empty rectangle";
        return false;
    }
    return true;
}

} // namespace

bool parseAtlasPlist(const std::string& xml, Atlas& out, std::string& error)
{
    out = Atlas();
    PlistValue root;
    if (!parsePropertyList(xml, root, error)) return false;
    if (!root.isDict()) {
        error = "the root is not a dictionary";
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        error = "no frames dictionary";
        return false;
    }
    int format = 0;
    if (const PlistValue* meta = root.find("metadata"); meta && meta->isDict()) {
        // Range-checked as a double: converting a number outside int's range is undefined.
        const double f = numberOf(*meta, "format", 0);
        format = f >= 0 && f <= 3 && f == std::floor(f) ? int(f) : -1;
        std::string tex;
        if (stringOf(*meta, "textureFileName", tex) || stringOf(*meta, "realTextureFileName", tex))
            out.textureFileName = tex;
    }
    if (format < 0 || format > 3) {
        error = "unknown atlas format";
        return false;
    }
    for (size_t i = 0; i < frames->keys.size(); ++i) {
        const std::string& name = frames->keys[i];
        const PlistValue& d = frames->values[i];
        if (!d.isDict()) {
            error = "frame " + name + " is not a dictionary";
            return false;
        }
        AtlasFrame f;
        if (!frameOf(name, d, format, f, error)) return false;
        out.frames.push_back(std::move(f));
    }
    return true;
}

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath)
{
    std::string xml = FileUtils::instance().getStringFromFile(plistPath);
    if (xml.empty()) {
        logLine("atlas not loaded: %s cannot be read", plistPath.c_str());
        return false;
    }
    Atlas atlas;
    std::string error;
    if (!parseAtlasPlist(xml, atlas, error)) {
        logLine("atlas not loaded: %s: %s", plistPath.c_str(), error.c_str());
        return false;
    }
    std::string tex = texturePath;
    if (tex.empty()) {
        std::string dir = plistPath.substr(0, plistPath.find_last_of('/') + 1);
        if (!atlas.textureFileName.empty())
            tex = dir + atlas.textureFileName;
        else
            tex = plistPath.substr(0, plistPath.find_last_of('.')) + ".png";
    }
    Texture* texture = TextureCache::instance().addImage(tex);
    if (!texture) {
        logLine("atlas not loaded: %s: its texture %s cannot be read", plistPath.c_str(), tex.c_str());
        return false;
    }
    std::vector<std::string>& names = byFile_[plistPath];
    int skipped = 0;
    for (const AtlasFrame& f : atlas.frames) {
        Size stored = f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
        if (f.rect.getMinX() + stored.width > texture->getPixelsWide() ||
            f.rect.getMinY() + stored.height > texture->getPixelsHigh()) {
            ++skipped;
            continue;
        }
        frames_[f.name] = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        names.push_back(f.name);
    }
    if (skipped) logLine("atlas %s: %d frames outside the texture skipped", plistPath.c_str(), skipped);
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const
{
    return byFile_.count(plistPath) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath)
{
    auto it = byFile_.find(plistPath);
    if (it == byFile_.end()) return;
    for (const auto& n : it->second) frames_.erase(n);
    byFile_.erase(it);
}

void SpriteFrameCache::removeAll()
{
    frames_.clear();
    byFile_.clear();
}

} // namespace te

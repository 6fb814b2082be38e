// Textures by path, so every sprite of one image shares one texture.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>

namespace te {

class TextureCache
{
public:
    static TextureCache& instance();

    // The cached texture of the name, loading it on first use; null when the
    // file cannot be read (not cached, so a file written later is found).
    Texture* addImage(const std::string& name);
    // Registers a texture made elsewhere under a key.
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    // Forgets the texture (sprites already using it keep it alive).
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    size_t count() const { return textures_.size(); }
    // Renderer copies of every cached texture are dropped (renderer going away).
    void releaseRendererData();

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace te

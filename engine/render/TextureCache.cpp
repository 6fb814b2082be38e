/*
 * Maps keys to shared textures, loading a file on the first request for its name and returning the
 * same object while the entry stays.
 */
#include "engine/render/TextureCache.h"

namespace te {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    Texture* t = Texture::createFromFile(name);
    // A failed load is not stored, so the next request tries the file again.
    if (!t) return nullptr;
    textures_[name] = t;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (!texture || key.empty()) return;
    textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    textures_.erase(key);
}

void TextureCache::removeTexture(Texture* texture)
{
    // Walks the whole map, since addTexture can store one texture under several keys.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::releaseRendererData()
{
    // Entries and their pixels stay, and the next draw uploads them again.
    for (auto& [key, t] : textures_) t->releaseRendererData();
}

} // namespace te

#include "Atlas.h"

#include <sstream>

namespace tintabel::content {

namespace {

// Names become XML text: the few characters with a meaning there are escaped.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

bool PackAtlas(const std::vector<std::pair<std::string, RgbaImage>>& pictures, int textureWidth, int padding,
               Atlas& atlas)
{
    atlas = Atlas{};
    int x = padding, y = padding, shelfHeight = 0;
    for (const auto& [name, picture] : pictures) {
        if (picture.width + 2 * padding > textureWidth) return false;
        if (x + picture.width + padding > textureWidth) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        atlas.frames.push_back({name, x, y, picture.width, picture.height});
        x += picture.width + padding;
        shelfHeight = std::max(shelfHeight, picture.height);
    }
    int height = 1;
    while (height < y + shelfHeight + padding) height *= 2;
    atlas.texture = RgbaImage(textureWidth, height);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const RgbaImage& picture = pictures[i].second;
        const AtlasFrame& frame = atlas.frames[i];
        for (int row = 0; row < picture.height; ++row) {
            std::copy(picture.at(0, row), picture.at(0, row) + size_t(picture.width) * 4,
                      atlas.texture.at(frame.x, frame.y + row));
        }
    }
    return true;
}

std::string AtlasPlist(const Atlas& atlas, const std::string& textureFileName)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
           "    <dict>\n"
           "        <key>frames</key>\n"
           "        <dict>\n";
    for (const AtlasFrame& f : atlas.frames) {
        // Frames are stored untrimmed: the source rectangle is the whole frame.
        out << "            <key>" << XmlText(f.name) << "</key>\n"
            << "            <dict>\n"
            << "                <key>frame</key>\n"
            << "                <string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
            << "}}</string>\n"
            << "                <key>offset</key>\n"
            << "                <string>{0,0}</string>\n"
            << "                <key>rotated</key>\n"
            << "                <false/>\n"
            << "                <key>sourceColorRect</key>\n"
            << "                <string>{{0,0},{" << f.width << "," << f.height << "}}</string>\n"
            << "                <key>sourceSize</key>\n"
            << "                <string>{" << f.width << "," << f.height << "}</string>\n"
            << "            </dict>\n";
    }
    out << "        </dict>\n"
           "        <key>metadata</key>\n"
           "        <dict>\n"
           "            <key>format</key>\n"
           "            <integer>2</integer>\n"
           "            <key>realTextureFileName</key>\n"
           "            <string>"
        << XmlText(textureFileName)
        << "</string>\n"
           "            <key>size</key>\n"
           "            <string>{"
        << atlas.texture.width << "," << atlas.texture.height
        << "}</string>\n"
           "            <key>textureFileName</key>\n"
           "            <string>"
        << XmlText(textureFileName)
        << "</string>\n"
           "        </dict>\n"
           "    </dict>\n"
           "</plist>\n";
    return out.str();
}

} // namespace tintabel::content

// The game's RGB images go through the engine's one PNG writer; this only
// places a relative path in the writable directory.
#include "pack/SaveDataToPNG.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

bool saveDataToPNG(const std::string& path, const unsigned char* rgb, int width, int height)
{
    if (path.empty()) {
        te::logLine("saveDataToPNG: refused an empty path");
        return false;
    }
    te::FileUtils& files = te::FileUtils::instance();
    const std::string full = files.isAbsolutePath(path) ? path : files.writablePath() + path;
    return te::writePngPixels(full, rgb, width, height, te::PixelFormat::Rgb, te::PixelFormat::Rgb);
}

// Where downloaded content lives and how it is named: the one place that turns
// a picture id into a stored path, a relative name, a request tag and a server
// path. Names are built from the id alone, never from anything a server sent.
#pragma once

#include <string>

namespace download {

enum class PictureFile { Preview, Data };

// writable + "download/": a search path, so relative names find downloads.
std::string DownloadDir(const std::string& writable);
// writable + "download/thumbnail/" or writable + "download/data/".
std::string PictureFileDir(PictureFile file, const std::string& writable);

// writable + "download/thumbnail/%d.png" or writable + "download/data/%d.zb".
// False, with one log line and path untouched, when the id is not above 0.
bool StoredPicturePath(PictureFile file, int id, const std::string& writable, std::string& path);

// "thumbnail/%d.png" or "data/%d.zb": the name the galleries and the board open.
std::string RelativePictureName(PictureFile file, int id);
// "%d.png" or "%d.zb": the request tag of the file.
std::string PictureTag(PictureFile file, int id);
// "/images/%d.png" or "/images/%d.zb", appended to the content URL.
std::string PictureServerPath(PictureFile file, int id);

// The other file of the same picture.
PictureFile OtherFile(PictureFile file);

} // namespace download

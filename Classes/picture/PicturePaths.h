// Where the files of a picture live. Catalogue picture data files and preview
// images are relative names found through the resource pack and the search
// paths; everything the player makes is a full path in the writable directory.
#pragma once

#include <string>

namespace picfile {

// writable is the writable directory, ending in a separator.
std::string PictureDataName(int id, bool photo,
                            const std::string& writable); // "data/%d.zb" or photo images dir
std::string PreviewImageName(int id, bool photo,
                             const std::string& writable); // "thumbnail/%d.png" or photo images dir
std::string WorksDataPath(int id, bool photo,
                          const std::string& writable); // "myworks/mydata/%d.zb" or photo works dir
std::string WorksImagePath(int id, bool photo,
                           const std::string& writable); // "myworks/myimage/%d.png" or photo works dir
std::string LapsePath(int id, bool photo,
                      const std::string& writable); // "myworks/mydata/%d.lapse" or photo works dir

std::string WorksDir(const std::string& writable);       // writable + "myworks/"
std::string WorksDataDir(const std::string& writable);   // writable + "myworks/mydata/"
std::string WorksImageDir(const std::string& writable);  // writable + "myworks/myimage/"
std::string PhotoImagesDir(const std::string& writable); // writable + "photo/images/"
std::string PhotoWorksDir(const std::string& writable);  // writable + "photo/works/"

} // namespace picfile

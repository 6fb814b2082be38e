// Builds the whole catalogue from its sources into the pack staging tree and
// the content-server tree.
//
// Pack tree (names as the game asks for them):
//   res/type_cnf.csv  res/images_1_cnf.csv  res/ver1.json
//   res/picture_names_<lang>.csv               one per language
//   data/<id>.zb  thumbnail/<id>.png          packed pictures only
// Server tree:
//   ver1.json  type_cnf.csv  images_cnf.csv  images_1_cnf.csv
//   picture_names_<lang>.csv
//   images/<id>.zb  images/<id>.png           every picture
#pragma once

#include <string>
#include <vector>

namespace catbuild {

struct BuildOptions
{
    std::string manifestPath; // pictures.csv
    std::string typesPath;    // types.csv
    std::string versionsPath; // ver1.json
    std::string fontPath;     // "" finds the emoji font
    std::string cldrDir;      // CLDR's "common" folder; "" finds Debian's
    std::string packDir;
    std::string serverDir;
    // Report every glyph that cannot be drawn and go on without it, instead
    // of stopping at the first: for trying out a batch of new entries.
    bool keepGoing = false;
};

struct BuildReport
{
    int pictures = 0;
    int packed = 0;
    std::vector<std::string> skipped; // with keepGoing: one line per glyph left out
};

// False with one line in *error on the first problem; the trees may then be
// partly refreshed but every file in them is whole.
bool BuildCatalogue(const BuildOptions& options, BuildReport& report, std::string* error);

} // namespace catbuild

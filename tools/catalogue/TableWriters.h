// The catalogue tables the game reads: the type table "type_cnf.csv", the
// picture table "images_1_cnf.csv" (and its server variant "images_cnf.csv")
// and the version file "ver1.json".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catbuild {

struct TypeRow
{
    int typeId = 0;
    int titleTextId = 0;
    std::string name;
    int homeRows = 1;
};

struct TypeTable
{
    std::vector<TypeRow> rows;       // in file order: the order of the home gallery's sections
    std::vector<std::string> errors; // "line N: what is wrong"
    bool ok() const { return errors.empty(); }
};

// Reads the type source: typeId,titleTextId,name[,homeRows] a line, blank
// lines and '#' lines ignored. Type ids are 1..255 and unique, text ids
// positive, names free of commas and '#', homeRows 1..4.
TypeTable ParseTypeTable(const std::string& text);
// The type table as the game parses it (separator ',', line feeds).
std::string EncodeTypeTable(const std::vector<TypeRow>& rows);

struct ImageRecord
{
    int typeId = 0; // 0..255
    int imageId = 0;
    int subType = 0; // 0..255
};

// The picture table: a length word, then one zlib stream of the record
// length 6 followed by the packed 6-byte records in the given order.
std::vector<uint8_t> EncodeImagesTable(const std::vector<ImageRecord>& records);

struct Versions
{
    int imagesVer = 0;
    int images1Ver = 0;
    int typeVer = 0;
};

// Reads {"images_ver": n, "images1_ver": n, "type_ver": n}; every member must
// be there as a non-negative integer. False with the reason in *why otherwise.
bool ParseVersions(const std::string& json, Versions& out, std::string* why);
// The version file: the versions, and the length and XXH32 of each table
// given (the same picture table serves both picture variants).
std::string EncodeVersions(const Versions& v, const std::vector<uint8_t>& pictureTable = {},
                           const std::string& typeTable = {});

} // namespace catbuild

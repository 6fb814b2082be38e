// A reader of XML property lists (the subset atlas files use: dict, array,
// key, string, integer, real, true, false, data, date). Bounded in size and
// depth, so a hostile file cannot exhaust the stack or the memory.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace te {

struct PlistValue
{
    enum class Type { String, Integer, Real, Boolean, Dict, Array, Data, Date };
    Type type = Type::String;
    std::string text; // string, data, date, and the source text of numbers
    double number = 0;
    bool boolean = false;
    // A dictionary as keys and values side by side, in file order (a vector of
    // pairs would need the type complete before it is).
    std::vector<std::string> keys;
    std::vector<PlistValue> values;
    std::vector<PlistValue> array;

    const PlistValue* find(const std::string& key) const;
    bool isDict() const { return type == Type::Dict; }
};

constexpr size_t kMaxPlistBytes = 16u << 20;
constexpr int kMaxPlistDepth = 32;

// False with a reason (and the line) in `error` when the text is not a well-formed plist.
bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error);

} // namespace te

// Typed reading of layout JSON. Each reader names the place it reads
// ("root(bg)/2.position") and ends the load with one reason on the first fault.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/text/TextLayout.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace te::ui::layoutjson {

using Json = rapidjson::Value;

// Thrown by the readers and caught where the file is loaded; it never leaves the loader.
struct Fault
{
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what);
const Json* member(const Json& obj, const char* name);
// Finite and within ±1e7.
float number(const Json& v, const std::string& where);
std::vector<float> numbers(const Json& v, const std::string& where, size_t minCount, size_t maxCount);
// The opt* readers leave `out` alone and answer false when the field is absent.
bool optNumber(const Json& obj, const char* name, const std::string& where, float& out);
bool optBool(const Json& obj, const char* name, const std::string& where, bool& out);
bool optString(const Json& obj, const char* name, const std::string& where, std::string& out);
bool optVec2(const Json& obj, const char* name, const std::string& where, Vec2& out);
bool optSize(const Json& obj, const char* name, const std::string& where, Size& out);
uint8_t channel(float v, const std::string& where);
// [r, g, b] or [r, g, b, a].
bool optColor(const Json& obj, const char* name, const std::string& where, Color4B& out);
bool optRect(const Json& obj, const char* name, const std::string& where, Rect& out);
TextHAlignment hAlign(const std::string& s, const std::string& where);
TextVAlignment vAlign(const std::string& s, const std::string& where);

} // namespace te::ui::layoutjson

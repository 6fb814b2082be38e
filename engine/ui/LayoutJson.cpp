/*
 * Turns JSON values into checked C++ values. The opt* readers look a field up with member, answer
 * false when it is absent, and otherwise check its type and range before assigning the result. A
 * bad value ends in fail, which throws a Fault whose text starts with the place, so calling code
 * only has to deal with absence. The place string grows by the field name on the way down, which
 * lets number and numbers report the exact field.
 */
#include "engine/ui/LayoutJson.h"

#include <cmath>

namespace te::ui::layoutjson {

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw Fault{where + ": " + what};
}

const Json* member(const Json& obj, const char* name)
{
    // obj must be a JSON object, as FindMember requires one. A field that holds null still counts
    // as present, and the typed readers then reject it.
    auto it = obj.FindMember(name);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

float number(const Json& v, const std::string& where)
{
    if (!v.IsNumber()) fail(where, "expected a number");
    double d = v.GetDouble();
    // The test runs on the double, before narrowing. Whole numbers up to 1e7 lie below 2^24, so
    // they stay exact as float, and a later cast to int cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) fail(where, "number out of range");
    return float(d);
}

std::vector<float> numbers(const Json& v, const std::string& where, size_t minCount, size_t maxCount)
{
    if (!v.IsArray()) fail(where, "expected an array of numbers");
    // Equal limits give a message such as "expected 2 numbers", different ones "expected 3-4
    // numbers".
    if (v.Size() < minCount || v.Size() > maxCount)
        fail(where, "expected " + std::to_string(minCount) +
                        (minCount == maxCount ? "" : "-" + std::to_string(maxCount)) + " numbers");
    std::vector<float> out;
    for (const Json& e : v.GetArray()) out.push_back(number(e, where));
    return out;
}

bool optNumber(const Json& obj, const char* name, const std::string& where, float& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    out = number(*v, where + "." + name);
    return true;
}

bool optBool(const Json& obj, const char* name, const std::string& where, bool& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    if (!v->IsBool()) fail(where + "." + name, "expected true or false");
    out = v->GetBool();
    return true;
}

bool optString(const Json& obj, const char* name, const std::string& where, std::string& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    if (!v->IsString()) fail(where + "." + name, "expected a string");
    // Passing the length keeps text after an embedded zero character, which a plain C string copy
    // would cut off.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool optVec2(const Json& obj, const char* name, const std::string& where, Vec2& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 2, 2);
    out = Vec2(n[0], n[1]);
    return true;
}

bool optSize(const Json& obj, const char* name, const std::string& where, Size& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 2, 2);
    // Zero is accepted. The throw comes before the assignment, so a rejected size leaves out as it
    // was.
    if (n[0] < 0 || n[1] < 0) fail(where + "." + name, "sizes cannot be negative");
    out = Size(n[0], n[1]);
    return true;
}

uint8_t channel(float v, const std::string& where)
{
    // The range is tested before rounding, so the rounded value fits a byte: 127.5 becomes 128,
    // while 255.4 is refused instead of becoming 255.
    if (v < 0 || v > 255) fail(where, "colour channels are 0-255");
    return uint8_t(std::lround(v));
}

bool optColor(const Json& obj, const char* name, const std::string& where, Color4B& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    std::string w = where + "." + name;
    auto n = numbers(*v, w, 3, 4);
    // Without a fourth number the colour is opaque, so [255, 0, 0] reads as red with alpha 255.
    out =
        Color4B(channel(n[0], w), channel(n[1], w), channel(n[2], w), n.size() == 4 ? channel(n[3], w) : 255);
    return true;
}

bool optRect(const Json& obj, const char* name, const std::string& where, Rect& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 4, 4);
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

TextHAlignment hAlign(const std::string& s, const std::string& where)
{
    if (s == "left") return TextHAlignment::Left;
    if (s == "center" || s == "centre") return TextHAlignment::Center;
    if (s == "right") return TextHAlignment::Right;
    // Words are compared exactly, so "Left" ends here too. fail does not return, which is why no
    // value follows it.
    fail(where, "align is left, center or right");
}

TextVAlignment vAlign(const std::string& s, const std::string& where)
{
    if (s == "top") return TextVAlignment::Top;
    if (s == "center" || s == "centre") return TextVAlignment::Center;
    if (s == "bottom") return TextVAlignment::Bottom;
    fail(where, "vAlign is top, center or bottom");
}

} // namespace te::ui::layoutjson

#include "engine/scene/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace te {

const PlistValue* PlistValue::find(const std::string& key) const
{
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) return &values[i];
    return nullptr;
}

namespace {

class Reader
{
public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool parse(PlistValue& root, std::string& error)
    {
        skipProlog();
        std::string tag;
        bool selfClosing = false;
        if (!openTag(tag, selfClosing)) return fail(error, "no root element");
        if (tag == "plist") {
            if (selfClosing) return fail(error, "empty plist");
            skipMisc();
            if (!value(root, 1)) return fail(error, error_);
            skipMisc();
            if (!closeTag("plist")) return fail(error, "plist not closed");
        } else {
            // A bare value without the plist wrapper.
            pos_ = start_;
            if (!value(root, 1)) return fail(error, error_);
        }
        skipMisc();
        if (pos_ != s_.size()) return fail(error, "text after the plist");
        return true;
    }

private:
    bool fail(std::string& error, const std::string& why)
    {
        int line = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i)
            if (s_[i] == '\n') ++line;
        error = "line " + std::to_string(line) + ": " + (why.empty() ? "malformed" : why);
        return false;
    }
    bool bad(const std::string& why)
    {
        if (error_.empty()) error_ = why;
        return false;
    }
    void skipSpace()
    {
        while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_])) ++pos_;
    }
    bool startsWith(const char* p) const { return s_.compare(pos_, std::strlen(p), p) == 0; }
    bool skipUntil(const char* end)
    {
        size_t at = s_.find(end, pos_);
        if (at == std::string::npos) return false;
        pos_ = at + std::strlen(end);
        return true;
    }
    // Spaces, comments and processing instructions between elements.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipUntil("-->")) pos_ = s_.size();
            } else if (startsWith("<?")) {
                if (!skipUntil("?>")) pos_ = s_.size();
            } else {
                return;
            }
        }
    }
    void skipProlog()
    {
        for (;;) {
            skipMisc();
            if (startsWith("<!DOCTYPE")) {
                if (!skipUntil(">")) pos_ = s_.size();
            } else {
                break;
            }
        }
        start_ = pos_;
    }
    // <name attr="..."> or <name/>; attributes are skipped.
    bool openTag(std::string& name, bool& selfClosing)
    {
        skipMisc();
        if (pos_ >= s_.size() || s_[pos_] != '<' || startsWith("</")) return false;
        size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return false;
        std::string inner = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        selfClosing = !inner.empty() && inner.back() == '/';
        if (selfClosing) inner.pop_back();
        size_t sp = inner.find_first_of(" \t\r\n");
        name = inner.substr(0, sp);
        return !name.empty();
    }
    bool closeTag(const std::string& name)
    {
        skipMisc();
        std::string want = "</" + name;
        if (!startsWith(want.c_str())) return false;
        pos_ += want.size();
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>') return false;
        ++pos_;
        return true;
    }
    // Character data up to the next '<', with entities decoded.
    bool text(std::string& out)
    {
        out.clear();
        while (pos_ < s_.size() && s_[pos_] != '<') {
            char c = s_[pos_];
            if (c != '&') {
                out += c;
                ++pos_;
                continue;
            }
            size_t semi = s_.find(';', pos_);
            if (semi == std::string::npos || semi - pos_ > 10) return bad("bad entity");
            std::string ent = s_.substr(pos_ + 1, semi - pos_ - 1);
            pos_ = semi + 1;
            if (ent == "amp")
                out += '&';
            else if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else if (ent.size() > 1 && ent[0] == '#') {
                char* end = nullptr;
                long code = ent[1] == 'x' ? std::strtol(ent.c_str() + 2, &end, 16)
                                          : std::strtol(ent.c_str() + 1, &end, 10);
                if (!end || *end || code <= 0 || code > 0x10FFFF) return bad("bad character reference");
                appendUtf8(out, uint32_t(code));
            } else {
                return bad("unknown entity &" + ent + ";");
            }
        }
        if (pos_ >= s_.size()) return bad("text runs to the end of the file");
        return true;
    }
    static void appendUtf8(std::string& out, uint32_t c)
    {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    bool value(PlistValue& v, int depth)
    {
        if (depth > kMaxPlistDepth) return bad("nested too deeply");
        std::string tag;
        bool empty = false;
        if (!openTag(tag, empty)) return bad("expected a value");
        if (tag == "true" || tag == "false") {
            v.type = PlistValue::Type::Boolean;
            v.boolean = tag == "true";
            return empty || closeTag(tag) || bad("<" + tag + "> not closed");
        }
        if (tag == "dict") {
            v.type = PlistValue::Type::Dict;
            if (empty) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return closeTag("dict") || bad("<dict> not closed");
                std::string keyTag;
                bool keyEmpty = false;
                if (!openTag(keyTag, keyEmpty) || keyTag != "key") return bad("expected <key> in <dict>");
                std::string key;
                if (!keyEmpty && (!text(key) || !closeTag("key"))) return bad("bad <key>");
                PlistValue child;
                if (!value(child, depth + 1)) return false;
                v.keys.push_back(std::move(key));
                v.values.push_back(std::move(child));
            }
        }
        if (tag == "array") {
            v.type = PlistValue::Type::Array;
            if (empty) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return closeTag("array") || bad("<array> not closed");
                PlistValue child;
                if (!value(child, depth + 1)) return false;
                v.array.push_back(std::move(child));
            }
        }
        PlistValue::Type type;
        if (tag == "string")
            type = PlistValue::Type::String;
        else if (tag == "integer")
            type = PlistValue::Type::Integer;
        else if (tag == "real")
            type = PlistValue::Type::Real;
        else if (tag == "data")
            type = PlistValue::Type::Data;
        else if (tag == "date")
            type = PlistValue::Type::Date;
        else
            return bad("unknown element <" + tag + ">");
        v.type = type;
        if (!empty && (!text(v.text) || !closeTag(tag))) return bad("<" + tag + "> not closed");
        if (type == PlistValue::Type::Integer || type == PlistValue::Type::Real) {
            errno = 0;
            char* end = nullptr;
            v.number = std::strtod(v.text.c_str(), &end);
            while (end && *end && std::strchr(" \t\r\n", *end)) ++end;
            if (v.text.empty() || !end || *end || errno == ERANGE || !std::isfinite(v.number))
                return bad("bad number \"" + v.text + "\"");
        }
        return true;
    }

    const std::string& s_;
    size_t pos_ = 0, start_ = 0;
    std::string error_;
};

} // namespace

bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error)
{
    root = PlistValue();
    if (xml.size() > kMaxPlistBytes) {
        error = "file too large";
        return false;
    }
    Reader reader(xml);
    if (!reader.parse(root, error)) {
        root = PlistValue();
        return false;
    }
    return true;
}

} // namespace te

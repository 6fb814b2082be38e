// The calls a fake host was given, in order: each its method's name and its
// arguments as text (numbers in decimal, bools as 0 and 1).
#pragma once

#include <string>
#include <vector>

struct RecordedCall
{
    std::string method;
    std::vector<std::string> args;
    // "Method arg arg".
    std::string Line() const;
};

class RecordedCalls
{
public:
    void Add(std::string method, std::vector<std::string> args = {});
    void Clear() { calls.clear(); }

    int Count(const std::string& method) const;
    // The last call of the method; null when there was none.
    const RecordedCall* Last(const std::string& method) const;
    // Every call as its Line(), in order.
    std::vector<std::string> Lines() const;

    std::vector<RecordedCall> calls;
    // False drops every call, for benchmarks that must not pay for the record.
    bool keep = true;
};

// The arguments' text, as Add records them.
inline std::string RecordedArg(int value)
{
    return std::to_string(value);
}
inline std::string RecordedArg(bool value)
{
    return value ? "1" : "0";
}

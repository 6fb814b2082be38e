#include "support/RecordedCalls.h"

std::string RecordedCall::Line() const
{
    std::string line = method;
    for (const std::string& arg : args) line += " " + arg;
    return line;
}

void RecordedCalls::Add(std::string method, std::vector<std::string> args)
{
    if (keep) calls.push_back({std::move(method), std::move(args)});
}

int RecordedCalls::Count(const std::string& method) const
{
    int n = 0;
    for (const RecordedCall& call : calls) n += call.method == method;
    return n;
}

const RecordedCall* RecordedCalls::Last(const std::string& method) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

std::vector<std::string> RecordedCalls::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(calls.size());
    for (const RecordedCall& call : calls) lines.push_back(call.Line());
    return lines;
}

// pack build | list | cat: the resource pack "res/game.data", built and read by
// the game's own pack code.
#include "CliIO.h"
#include "Command.h"
#include "pack/PackBuilder.h"
#include "pack/ResourcePack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Shared by list and cat. When the file cannot be read, ReadFileBytes() supplies the message; when
// its contents are refused, loadFile() gives only false, so the reason is taken from the last log
// line.
bool LoadPack(const std::string& path, ResourcePack& pack, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!cli::ReadFileBytes(path, bytes, error)) return false;
    if (pack.loadFile(bytes.data(), bytes.size())) return true;
    error = path + ": not a resource pack (" + cli::LastLogLine() + ")";
    return false;
}

// Collects every regular file under the folder in memory, sorts them, builds the pack and only
// then writes it. An unreadable file therefore ends the command before the output is touched.
int RunBuild(const cli::Invocation& in)
{
    const fs::path root = in.operands[0];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return cli::Fail(in.operands[0] + ": no such directory");
    // A pack written into the folder it packs must not swallow its previous self.
    const fs::path out = fs::weakly_canonical(fs::absolute(in.operands[1], ec), ec);

    std::vector<PackFile> files;
    fs::recursive_directory_iterator walk(root, fs::directory_options::none, ec);
    for (auto end = fs::recursive_directory_iterator(); !ec && walk != end; walk.increment(ec)) {
        if (!walk->is_regular_file(ec)) continue;
        if (fs::weakly_canonical(walk->path(), ec) == out) continue;
        PackFile f;
        // Names are relative to the root and use forward slashes on every platform:
        // "stage/res/a.csv" packed from "stage" becomes "res/a.csv".
        f.name = walk->path().lexically_relative(root).generic_string();
        std::string error;
        if (!cli::ReadFileBytes(walk->path().string(), f.bytes, error)) return cli::Fail(error);
        files.push_back(std::move(f));
    }
    // A walk that broke off leaves an incomplete list, which must not be turned into a pack that
    // looks whole.
    if (ec) return cli::Fail(in.operands[0] + ": cannot be listed (" + ec.message() + ")");
    // Byte order of the names, so the same tree always gives the same pack.
    std::sort(files.begin(), files.end(),
              [](const PackFile& a, const PackFile& b) { return a.name < b.name; });

    std::vector<uint8_t> bytes;
    std::string error;
    if (!BuildPack(files, bytes, error)) return cli::Fail(in.operands[0] + ": " + error);
    if (!cli::WriteFileBytes(in.operands[1], bytes, error)) return cli::Fail(error);

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("path");
    cli::WriteString(json, in.operands[1]);
    json.Key("files");
    json.Uint64(files.size());
    json.Key("bytes");
    json.Uint64(bytes.size());
    json.EndObject();
    return cli::PrintJson(buffer);
}

// Entries are printed in the order the pack holds them. They are identified by numeric key, so the
// output shows no file names.
int RunList(const cli::Invocation& in)
{
    ResourcePack pack;
    std::string error;
    if (!LoadPack(in.operands[0], pack, error)) return cli::Fail(error);
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartArray();
    for (const ResourcePack::Entry& e : pack.entries()) {
        json.StartObject();
        json.Key("key");
        json.Uint(e.key);
        json.Key("offset");
        json.Int(e.info.offset);
        json.Key("size");
        json.Int(e.info.size);
        json.EndObject();
    }
    json.EndArray();
    return cli::PrintJson(buffer);
}

int RunCat(const cli::Invocation& in)
{
    ResourcePack pack;
    std::string error;
    if (!LoadPack(in.operands[0], pack, error)) return cli::Fail(error);
    const std::string& name = in.operands[1];
    // Asked separately so that an absent name is an error, while an entry of zero bytes can still
    // be written as empty output.
    if (!pack.contains(name)) return cli::Fail(name + ": not in " + in.operands[0]);
    const std::vector<uint8_t> bytes = pack.read(name);
    // stdout is buffered, so a full disk or closed pipe may show up only at the flush. Success
    // prints no JSON, since that would mix with the entry's bytes.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return cli::Fail("stdout: write failed");
    return cli::kOk;
}

// The run functions index their operands without checking, so minOperands must cover the highest
// index used: 2 for build and cat, 1 for list.
cli::Registrar build({.group = "pack",
                      .verb = "build",
                      .operands = "DIR OUT",
                      .summary = "packs every file under DIR, named by its path relative to DIR",
                      .minOperands = 2,
                      .maxOperands = 2,
                      .run = RunBuild});
cli::Registrar list({.group = "pack",
                     .verb = "list",
                     .operands = "PACK",
                     .summary = "the directory of a pack: key, offset and size of every entry, in order",
                     .minOperands = 1,
                     .maxOperands = 1,
                     .run = RunList});
cli::Registrar cat({.group = "pack",
                    .verb = "cat",
                    .operands = "PACK NAME",
                    .summary = "the bytes the game is served for NAME, on stdout",
                    .minOperands = 2,
                    .maxOperands = 2,
                    .run = RunCat});

} // namespace

// Runs the real tintabel-cli and collects its exit status, stdout and stderr,
// and writes small files in a temporary folder.
#pragma once

#include "support/Files.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace clitest {

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace fs = std::filesystem;

struct Result
{
    // Stays -1 unless the command exits normally, so it cannot be mistaken for a real exit status.
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Quote(const std::string& arg)
{
    std::string q = "'";
    // A quote cannot be escaped inside single quotes, so each one closes the string, adds \' and
    // opens it again: it's becomes 'it'\''s'.
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Cli
{
public:
    // The process id keeps parallel test runs apart; within one process, tags must differ between
    // objects alive together.
    explicit Cli(const std::string& tag)
        : dir_(fs::temp_directory_path() / ("tintabel_cli_" + tag + "_" + std::to_string(getpid())))
    {
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Cli() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

    Result run(const std::vector<std::string>& args) const
    {
        std::string command = Quote(std::string(TINTABEL_OUT_DIR) + "/tintabel-cli");
        for (const std::string& a : args) command += " " + Quote(a);
        const fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
        // With stdin at /dev/null the tool cannot wait for input and hang the test.
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

private:
    fs::path dir_;
};

inline void PutLE(std::string& out, uint32_t v)
{
    // Lowest byte first on any host: 0x00A0B0C0 becomes C0 B0 A0 00.
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

inline std::string Zlib(const std::string& raw)
{
    uLongf bound = compressBound(uLong(raw.size()));
    std::string z(bound, '\0');
    // bound goes in as the buffer's capacity and comes back as the length used, which the resize
    // then cuts to.
    compress(reinterpret_cast<Bytef*>(z.data()), &bound, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    z.resize(bound);
    return z;
}

inline uint32_t Crc(const std::string& s)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
}

inline int Lines(const std::string& text)
{
    int n = 0;
    // Counts line ends, so text without a final newline counts one less.
    for (char c : text) n += c == '\n';
    return n;
}

} // namespace clitest

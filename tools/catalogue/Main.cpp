// tintabel-catalogue-build: turns the catalogue sources into the pack staging
// tree and the content-server tree.
#include "CatalogueBuild.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void Usage(FILE* out)
{
    std::fprintf(
        out,
        "usage: tintabel-catalogue-build --manifest pictures.csv --types types.csv --versions ver1.json\n"
        "                                --pack-dir DIR --server-dir DIR [--font FILE] [--cldr DIR] "
        "[--stamp FILE] [--keep-going]\n");
}

} // namespace

int main(int argc, char** argv)
{
    catbuild::BuildOptions o;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        if (a == "--keep-going") {
            o.keepGoing = true;
            continue;
        }
        std::string* target = a == "--manifest"     ? &o.manifestPath
                              : a == "--types"      ? &o.typesPath
                              : a == "--versions"   ? &o.versionsPath
                              : a == "--font"       ? &o.fontPath
                              : a == "--cldr"       ? &o.cldrDir
                              : a == "--pack-dir"   ? &o.packDir
                              : a == "--server-dir" ? &o.serverDir
                              : a == "--stamp"      ? &stamp
                                                    : nullptr;
        if (target == nullptr || i + 1 >= argc) {
            std::fprintf(stderr, "tintabel-catalogue-build: %s '%s'\n",
                         target ? "missing value for" : "unknown argument", a.c_str());
            return 2;
        }
        *target = argv[++i];
    }
    if (o.manifestPath.empty() || o.typesPath.empty() || o.versionsPath.empty() || o.packDir.empty() ||
        o.serverDir.empty()) {
        Usage(stderr);
        return 2;
    }
    catbuild::BuildReport report;
    std::string error;
    if (!catbuild::BuildCatalogue(o, report, &error)) {
        std::fprintf(stderr, "tintabel-catalogue-build: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : report.skipped)
        std::fprintf(stderr, "tintabel-catalogue-build: skipped %s\n", line.c_str());
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << report.pictures << " pictures, " << report.packed << " packed\n";
        if (!s) {
            std::fprintf(stderr, "tintabel-catalogue-build: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    std::printf("tintabel-catalogue-build: %d pictures, %d in the pack\n", report.pictures, report.packed);
    return 0;
}

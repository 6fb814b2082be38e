// backup export / restore: the player's files in one ZIP archive and back,
// by the same code the game uses.
#include "CliIO.h"
#include "Command.h"
#include "backup/BackupExport.h"
#include "backup/BackupRestore.h"
#include "content/WritableLock.h"

#include <cstdio>

namespace {

int PrintFigures(const backup::BackupFigures& figures)
{
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("files");
    json.Int(figures.files);
    json.Key("bytes");
    json.Uint64(figures.bytes);
    json.EndObject();
    return cli::PrintJson(buffer);
}

int RunExport(const cli::Invocation& in)
{
    // A game writing the folder meanwhile would make the backup disagree with itself.
    WritableLock lock;
    std::string error;
    if (lock.acquire(in.operands[0], error) != WritableLock::Result::Locked) return cli::Fail(error);
    backup::BackupFigures figures;
    if (!backup::ExportBackup(in.operands[0], in.operands[1], figures, error)) return cli::Fail(error);
    return PrintFigures(figures);
}

int RunRestore(const cli::Invocation& in)
{
    WritableLock lock;
    backup::RestoreResult result;
    backup::Refusal refusal;
    if (!backup::RestoreBackup(in.operands[0], in.operands[1], lock, result, refusal))
        return cli::Fail(in.operands[0] + ": " + refusal.Line());
    return PrintFigures(result.figures);
}

cli::Registrar exportCommand({.group = "backup",
                              .verb = "export",
                              .operands = "DIR OUT.zip",
                              .summary = "writes every file the player made in DIR into one ZIP archive",
                              .minOperands = 2,
                              .maxOperands = 2,
                              .run = RunExport});

cli::Registrar restoreCommand({.group = "backup",
                               .verb = "restore",
                               .operands = "FILE DIR",
                               .summary = "checks a backup whole and swaps it in as DIR, keeping the old "
                                          "folder beside it as tintabel-before-restore-…",
                               .minOperands = 2,
                               .maxOperands = 2,
                               .run = RunRestore});

} // namespace

// The settings tab's backup: the archive is made here, in the writable
// directory but outside every folder a backup holds, and the host keeps it.
// A restore starts at the host, which has the player pick the file.
#include "shell/Game.h"

#include "backup/BackupExport.h"
#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "platform/zbAgent.h"

namespace {
constexpr const char* kBackupFile = "backup_tmp.zip";
constexpr int kBackupFailedTextId = 834;
} // namespace

void Game::DoSaveBackup()
{
    const std::string writable = te::FileUtils::instance().writablePath();
    const std::string path = writable + kBackupFile;
    backup::BackupFigures figures;
    std::string error;
    if (!backup::ExportBackup(writable, path, figures, error)) {
        te::logLine("backup: %s", error.c_str());
        zbUtil::MessageBox(GameConfig::GetInstance()->GetText(kBackupFailedTextId));
        return;
    }
    te::logLine("backup: %d files, %llu bytes in %s", figures.files,
                static_cast<unsigned long long>(figures.bytes), path.c_str());
    zbAgent::GetInstance()->SaveBackup(path);
}

void Game::DoPickBackup()
{
    zbAgent::GetInstance()->PickBackup();
}

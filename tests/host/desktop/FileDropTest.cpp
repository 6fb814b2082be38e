// A file dropped on the window goes to the one handler its kind names.
#include "host/desktop/FileDrop.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDrop, EachKindGoesToItsHandlerAndNothingElse)
{
    std::vector<std::string> backups, images;
    DropHandlers both{[&](const std::string& p) { backups.push_back(p); },
                      [&](const std::string& p) { images.push_back(p); }};
    const struct
    {
        const char* path;
        DropKind kind;
        bool taken;
    } cases[] = {
        {"/home/p/tintabel-backup-20240611-093000.zip", DropKind::Backup, true},
        {"/home/p/BACKUP.ZIP", DropKind::Backup, true},
        {"/home/p/cat.png", DropKind::Image, true},
        {"/home/p/cat.JPEG", DropKind::Image, true},
        {"/home/p/cat.jpg", DropKind::Image, true},
        {"/home/p/notes.txt", DropKind::Other, false},
        {"/home/p/zip", DropKind::Other, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfDrop(c.path), c.kind) << c.path;
        EXPECT_EQ(DispatchDrop(c.path, both), c.taken) << c.path;
    }
    EXPECT_EQ(backups.size(), 2u);
    EXPECT_EQ(images.size(), 3u);
    // Without an album handler an image is not taken, and the backup handler never sees it.
    DropHandlers backupOnly{both.backup, {}};
    EXPECT_FALSE(DispatchDrop("/home/p/cat.png", backupOnly));
    EXPECT_EQ(backups.size(), 2u);
}

} // namespace

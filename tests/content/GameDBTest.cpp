// Sections: the works list and "game.dat" · damage and bounds · the photo list ·
// settings · the instance.
// The player database on real files in a scratch directory.
#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "content/zbUtil.h"
#include "engine/platform/FileUtils.h"
#include "support/ByteBuilder.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <xxhash.h>

using namespace testsupport;

namespace {

namespace fs = std::filesystem;

// A "game.dat" as any writer following the layout would make it.
std::vector<uint8_t> GameFile(Bytes body)
{
    // The checksum is XXH32 with seed 0 over all the bytes before it, stored as the last four.
    // With a correct sum, a file gets past the damage check and its sizes and counts are what the
    // reader has to judge.
    const uint32_t sum = XXH32(body.data.data(), body.data.size(), 0);
    body.i32(int32_t(sum));
    return body.data;
}

// The first word is the length of the header that follows it: 4 + 1 + 4 + 1 + 1 + 1 + 4 makes 16
// bytes. The tutorial byte therefore lies at offset 14 of the file.
Bytes Header(int completed, uint8_t tutorial)
{
    Bytes b;
    b.i32(16).i32(completed).u8(0).zeros(4).u8(0).u8(tutorial).u8(0).zeros(4);
    return b;
}

// Reduces a list to its ids in list order, so one comparison covers both membership and the order
// of recent use.
std::vector<int> Ids(const std::vector<Works_s>& works)
{
    std::vector<int> ids;
    for (const auto& w : works) ids.push_back(w.imageId);
    return ids;
}

std::vector<int> Ids(const std::vector<Photo_s>& photos)
{
    std::vector<int> ids;
    for (const auto& p : photos) ids.push_back(p.photoId);
    return ids;
}

// Every test has its own folder. Building a second GameDB on the same folder plays the next start
// of the game, since the constructor reads what the earlier object saved.
class GameDBTest : public ::testing::Test
{
protected:
    TempDir dir;
    std::string file(const char* name) const { return dir / name; }
};

TEST_F(GameDBTest, FirstStartHasDefaults)
{
    GameDB db(dir.path());
    EXPECT_EQ(db.completedCount, 0);
    EXPECT_EQ(db.tutorialShown, 0);
    EXPECT_TRUE(db.GetWorksList().empty());
    EXPECT_TRUE(db.GetUnlockedIds().empty());
    EXPECT_TRUE(db.LoadPhotoDB().empty());
    EXPECT_EQ(db.praiseDone + db.newPlayerStamp + db.longPressShakeOff + db.lightFillingOff, 0);
    // A picture outside the works answers -1, so it can be told from a listed picture with nothing
    // filled, which answers 0.
    EXPECT_EQ(db.GetImageFillGrids(1), -1);
    // The hour is taken before the call that sets the stamp. The tolerance of 1 covers an hour
    // that turns in between.
    const int hour = zbUtil::GetTimeHour();
    EXPECT_TRUE(db.IsNewPlayerTime());
    EXPECT_LE(std::abs(db.newPlayerStamp - hour), 1);
    // The stamp is saved at once.
    EXPECT_EQ(GameDB(dir.path()).newPlayerStamp, db.newPlayerStamp);
}

TEST_F(GameDBTest, ChangeImageCountsCompletionsOnce)
{
    GameDB db(dir.path());
    // The arguments are the id, the total and the filled grids, so both calls report a finished
    // picture. The record's completeTimes goes to 2, while completedCount counts the picture once.
    db.ChangeImage(7, 100, 100);
    const Works_s w = db.ChangeImage(7, 100, 100);
    EXPECT_EQ(w.imageId, 7);
    EXPECT_EQ(w.completeTimes, 2);
    EXPECT_EQ(db.GetWorksList().size(), 1u);
    EXPECT_EQ(db.completedCount, 1);
}

TEST_F(GameDBTest, RecentlyChangedComesFirst)
{
    GameDB db(dir.path());
    db.ChangeImage(7, 100, 40);
    db.ChangeImage(9, 50, 1);
    db.ChangeImage(11, 50, 1);
    // A change moves the picture to the front. The list goes from 11, 9, 7 to 7, 11, 9, and the
    // reset below moves 9 to the front in the same way.
    db.ChangeImage(7, 100, 41);
    EXPECT_EQ(Ids(db.GetWorksList()), (std::vector<int>{7, 11, 9}));
    db.ResetWorks(9);
    EXPECT_EQ(Ids(db.GetWorksList()), (std::vector<int>{9, 7, 11}));
    db.RemoveWorks(7);
    db.RemoveWorks(404);
    EXPECT_EQ(Ids(db.GetWorksList()), (std::vector<int>{9, 11}));
}

TEST_F(GameDBTest, ResetKeepsCompletionRecord)
{
    GameDB db(dir.path());
    db.ChangeImage(7, 100, 100);
    db.ChangeImage(8, 10, 3);
    // The reset empties the grids and keeps the total, the completeTimes of the record and the
    // database's completedCount.
    db.ResetWorks(7);
    const Works_s w = db.GetWorksList().front();
    EXPECT_EQ(w.imageId, 7);
    EXPECT_EQ(w.filledGrids, 0);
    EXPECT_EQ(w.totalGrids, 100);
    EXPECT_EQ(w.completeTimes, 1);
    EXPECT_EQ(db.completedCount, 1);
    // IsImageCompleted goes by the present filling and not by completeTimes, which is still 1
    // here.
    EXPECT_FALSE(db.IsImageCompleted(7));
    EXPECT_TRUE(db.IsImageInMyWorks(7));
    EXPECT_EQ(db.GetImageFillGrids(7), 0);
    EXPECT_EQ(db.GetImageFillGrids(8), 3);
}

TEST_F(GameDBTest, SaveWritesTheExactLayoutAndReadsBack)
{
    {
        GameDB db(dir.path());
        db.ChangeImage(5, 20, 20);
        db.ChangeImage(6, 30, 2);
        db.UnlockImage(42);
        // Unlocking an id again adds nothing: the saved list has two entries for three calls.
        db.UnlockImage(42);
        db.UnlockImage(-3);
        db.tutorialShown = 1;
        ASSERT_TRUE(db.Save());
    }
    // After the header come the number of works and the record size, then the records from the
    // front of the list: id, total, filled grids, completeTimes. Picture 6 was changed last and so
    // stands first. The unlocked ids follow in the order they were added, with their count before
    // them.
    Bytes body = Header(1, 1);
    body.i32(2).i32(16).i32(6).i32(30).i32(2).i32(0).i32(5).i32(20).i32(20).i32(1);
    body.i32(2).i32(42).i32(-3);
    EXPECT_EQ(ReadBytes(file("game.dat")), GameFile(body));
    // The fixed part is 20 bytes of header with its length word, 8 for the works count and record
    // size, 4 for the id count and 4 for the checksum, 36 together. With two works and two ids the
    // file has 76 bytes.
    EXPECT_EQ(ReadBytes(file("game.dat")).size(), 36u + 16 * 2 + 4 * 2);

    GameDB again(dir.path());
    EXPECT_EQ(Ids(again.GetWorksList()), (std::vector<int>{6, 5}));
    EXPECT_EQ(again.GetUnlockedIds(), (std::vector<int>{42, -3}));
    EXPECT_TRUE(again.IsImageUnlock(42));
    EXPECT_FALSE(again.IsImageUnlock(43));
    EXPECT_EQ(again.completedCount, 1);
    EXPECT_EQ(again.tutorialShown, 1);
    EXPECT_TRUE(again.IsImageCompleted(5));
}

TEST_F(GameDBTest, ReservedBytesSurviveASave)
{
    Bytes body;
    // The reserved bytes around the tutorial byte get different values, so one that is zeroed,
    // lost or shifted by a save shows in the final comparison. The completed count is 3 although
    // the lists are empty, so it must be carried over and not worked out from the works.
    body.i32(16).i32(3).u8(0xA1).raw({1, 2, 3, 4}).u8(0xA9).u8(1).u8(0xAB).raw({5, 6, 7, 8});
    body.i32(0).i32(16).i32(0);
    const auto original = GameFile(body);
    WriteBytes(file("game.dat"), original);
    GameDB db(dir.path());
    EXPECT_EQ(db.completedCount, 3);
    EXPECT_EQ(db.tutorialShown, 1);
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(ReadBytes(file("game.dat")), original);
}

// Damage of any kind costs at most the last save: the damaged file goes aside
// at once under a new number, and the copy the save before kept is read.
TEST_F(GameDBTest, DamagedGameDataIsSetAsideAndThePreviousSaveRead)
{
    {
        // Saving twice makes the first save, with picture 5 alone, the previous copy. Picture 6
        // and id 9 exist just in the second save, so their absence later proves that the previous
        // copy was read.
        GameDB seed(dir.path());
        seed.ChangeImage(5, 20, 3);
        ASSERT_TRUE(seed.Save());
        seed.ChangeImage(6, 20, 4);
        seed.UnlockImage(9);
        ASSERT_TRUE(seed.Save());
    }
    const auto good = ReadBytes(file("game.dat"));
    const std::string path = file("game.dat");
    // Flips the lowest bit of one byte in a copy. Offset 10 is a reserved byte that no field
    // shows, so the checksum has to notice the change.
    const auto flipped = [&](size_t at) {
        auto b = good;
        b[at] ^= 0x01;
        return b;
    };
    // A fixed formula gives the same noise on every run, at the length of a good file.
    std::vector<uint8_t> noise(good.size());
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 151 + 7);
    auto appended = good;
    appended.insert(appended.end(), {1, 2, 3});
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes; // empty: a directory
    } cases[] = {
        {"bit in the header", flipped(10)},
        {"bit in the checksum", flipped(good.size() - 1)},
        {"cut", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"appended", appended},
        {"random bytes", noise},
        {"three bytes", {1, 2, 3}},
        {"directory", {}},
    };
    int n = 0;
    // The previous copy serves all the cases, because no round saves and so nothing replaces it.
    // The damaged copies pile up from round to round, and n follows their numbers.
    for (const auto& c : cases) {
        // An empty byte list stands for a directory in the file's place. The folder inside keeps
        // it from being empty, and the round before has left the name free.
        if (c.bytes.empty())
            fs::create_directories(path + "/inside");
        else
            WriteBytes(path, c.bytes);
        GameDB db(dir.path());
        ++n;
        EXPECT_EQ(Ids(db.GetWorksList()), std::vector<int>{5}) << c.name;
        EXPECT_TRUE(db.GetUnlockedIds().empty()) << c.name;
        ASSERT_EQ(db.Recoveries().size(), 1u) << c.name;
        // The report says that the data came from the previous copy and that one record, picture
        // 5, was read from it.
        EXPECT_TRUE(db.Recoveries()[0].fromPrevious) << c.name;
        EXPECT_EQ(db.Recoveries()[0].records, 1) << c.name;
        const std::string copy = path + "." + std::to_string(n) + ".damaged";
        EXPECT_EQ(db.Recoveries()[0].copy, copy) << c.name;
        // A directory has no bytes to compare, so for that case the checks on the name and the
        // list of copies have to do.
        if (!c.bytes.empty()) {
            EXPECT_EQ(ReadBytes(copy), c.bytes) << c.name;
        }
        EXPECT_FALSE(fs::exists(path)) << c.name;
        // Never overwritten, at most five kept: the oldest go first.
        const auto copies = zbFiles::DamagedCopies(path);
        ASSERT_EQ(copies.size(), size_t(std::min(n, zbFiles::kMaxDamagedCopies))) << c.name;
        // The list ends with the newest copy, and numbering goes on after old ones are dropped: in
        // the sixth round copy 6 is added while copy 1 goes.
        EXPECT_EQ(copies.back(), copy) << c.name;
    }
    // The next start finds no file and reads the kept copy, with nothing to tell.
    GameDB again(dir.path());
    EXPECT_EQ(Ids(again.GetWorksList()), std::vector<int>{5});
    EXPECT_TRUE(again.Recoveries().empty());
    // The recovered works go back into game.dat with this save, so the start after it finds
    // picture 5 in the main file.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(Ids(GameDB(dir.path()).GetWorksList()), std::vector<int>{5});

    // Without a sound previous copy the defaults stand, and the copy is still kept.
    TempDir alone;
    WriteBytes(alone / "game.dat", {1, 2, 3, 4, 5});
    GameDB fresh(alone.path());
    EXPECT_TRUE(fresh.GetWorksList().empty());
    ASSERT_EQ(fresh.Recoveries().size(), 1u);
    // The loss is still reported when there is no previous copy; fromPrevious tells the two
    // outcomes apart.
    EXPECT_FALSE(fresh.Recoveries()[0].fromPrevious);
    EXPECT_EQ(ReadBytes(alone / "game.dat.1.damaged"), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(GameDBTest, SavesKeepThePreviousFileAndReadsAreBounded)
{
    GameDB db(dir.path());
    db.ChangeImage(1, 10, 1);
    ASSERT_TRUE(db.Save());
    // The first save had no older file to keep, so there is no previous copy until the second one.
    EXPECT_FALSE(fs::exists(file("game.dat.prev")));
    const auto first = ReadBytes(file("game.dat"));
    db.ChangeImage(2, 10, 1);
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(ReadBytes(file("game.dat.prev")), first);

    // Files larger than any the game writes are not read at all.
    TempDir big;
    WriteBytes(big / "game.dat", {});
    // Growing the empty file to one byte past the bound gives the smallest size that is too large.
    fs::resize_file(big / "game.dat", GameDB::kMaxGameDataBytes + 1);
    WriteBytes(big / "photos.data", {});
    fs::resize_file(big / "photos.data", GameDB::kMaxPhotoDataBytes + 1);
    GameDB large(big.path());
    EXPECT_TRUE(large.GetWorksList().empty());
    EXPECT_TRUE(large.LoadPhotoDB().empty());
    ASSERT_EQ(large.Recoveries().size(), 2u);
    EXPECT_EQ(zbFiles::DamagedCopies(big / "game.dat").size(), 1u);
    EXPECT_EQ(zbFiles::DamagedCopies(big / "photos.data").size(), 1u);
}

// The writers stop where the readers' bounds are: a "game.dat" at the most
// works and ids loads whole, a further picture or id is not added, and the
// file a save then writes is exactly the bound and loads again. The same for
// the photo list, whose ids are unique in 2000..4000.
TEST_F(GameDBTest, ListsStopWhereTheReadersBoundsAre)
{
    Bytes b = Header(0, 1);
    b.i32(GameDB::kMaxWorks).i32(16);
    for (int i = 0; i < GameDB::kMaxWorks; ++i) b.i32(100000 + i).i32(10).i32(1).i32(0);
    b.i32(GameDB::kMaxUnlockedIds);
    for (int i = 0; i < GameDB::kMaxUnlockedIds; ++i) b.i32(i + 1);
    const std::vector<uint8_t> full = GameFile(b);
    // The bound is exactly the size of a file with both lists full: 36 fixed bytes, 16 for each
    // work and 4 for each unlocked id. A change to the record layout or to either limit has to
    // change this constant too, or full files would no longer load.
    ASSERT_EQ(full.size(), GameDB::kMaxGameDataBytes);
    WriteBytes(file("game.dat"), full);
    {
        GameDB db(dir.path());
        ASSERT_EQ(db.GetWorksList().size(), size_t(GameDB::kMaxWorks));
        EXPECT_TRUE(db.Recoveries().empty());
        EXPECT_TRUE(db.IsFullOfWorks());
        // The refused picture comes back as a record with its id, so a caller cannot tell from the
        // id that it was not added. It is finished, 10 of 10, yet it leaves completedCount at 0,
        // so no completion is counted for a picture that is not in the list.
        const Works_s refused = db.ChangeImage(7, 10, 10);
        EXPECT_EQ(refused.imageId, 7);
        EXPECT_FALSE(db.IsImageInMyWorks(7));
        EXPECT_EQ(db.completedCount, 0);
        db.ChangeImage(100005, 10, 2); // a listed picture still moves up
        EXPECT_EQ(db.GetWorksList().front().imageId, 100005);
        db.UnlockImage(999999);
        EXPECT_FALSE(db.IsImageUnlock(999999));
        ASSERT_TRUE(db.Save());
    }
    EXPECT_EQ(fs::file_size(file("game.dat")), GameDB::kMaxGameDataBytes);
    {
        GameDB again(dir.path());
        EXPECT_EQ(again.GetWorksList().size(), size_t(GameDB::kMaxWorks));
        EXPECT_EQ(again.GetUnlockedIds().size(), size_t(GameDB::kMaxUnlockedIds));
        EXPECT_TRUE(again.Recoveries().empty());
        // One fewer makes room again.
        again.RemoveWorks(100000);
        again.ChangeImage(7, 10, 1);
        EXPECT_TRUE(again.IsImageInMyWorks(7));
    }

    {
        GameDB db(dir.path());
        // Uses up the whole range of photo ids, which is also the most records the list takes. The
        // extra call below has to repeat an id because none is left.
        for (int id = GameDB::kFirstPhotoId; id <= GameDB::kLastPhotoId; ++id) db.AddPhoto(id, 5);
        db.AddPhoto(GameDB::kFirstPhotoId, 5); // one past
        EXPECT_EQ(db.LoadPhotoDB().size(), size_t(GameDB::kMaxPhotoRecords));
        ASSERT_TRUE(db.SavePhotoDB());
    }
    // The photo file has 8 bytes for count and record size and 12 for each record, so 2001 photos
    // make 8 + 12 * 2001 = 24020 bytes.
    EXPECT_EQ(fs::file_size(file("photos.data")), GameDB::kMaxPhotoDataBytes);
    GameDB photos(dir.path());
    EXPECT_EQ(photos.LoadPhotoDB().size(), size_t(GameDB::kMaxPhotoRecords));
    EXPECT_TRUE(photos.Recoveries().empty());
}

struct BoundedCase
{
    const char* name;
    Bytes body; // without the checksum
    std::vector<int> works;
    std::vector<int> ids;
    int completed;
    // True where bytes are skipped or a list is cut short or absent, since the next save could not
    // write those bytes back. Short headers and short records lose nothing and need no copy.
    bool keptAside;
};

TEST_F(GameDBTest, ForeignSizesAndCountsAreReadWithinBounds)
{
    // A usual record of 16 bytes: the id, a total of 10, 1 filled and no completion.
    const auto rec = [](int id) {
        Bytes b;
        b.i32(id).i32(10).i32(1).i32(0);
        return b.data;
    };
    std::vector<BoundedCase> cases;
    cases.push_back(
        {"plain", Bytes(Header(2, 0)).i32(1).i32(16).raw(rec(4)).i32(1).i32(8), {4}, {8}, 2, false});
    {
        Bytes b;
        b.i32(20).i32(2).zeros(12).raw({0xEE, 0xEE, 0xEE, 0xEE}); // header of 20: extra bytes skipped
        b.i32(1).i32(16).raw(rec(4)).i32(1).i32(8);
        cases.push_back({"header of 20", b, {4}, {8}, 2, true});
    }
    {
        Bytes b;
        b.i32(4).i32(6); // header of 4: only completedCount
        b.i32(1).i32(16).raw(rec(4)).i32(0);
        cases.push_back({"header of 4", b, {4}, {}, 6, false});
    }
    {
        Bytes b = Header(0, 0);
        // The reader must step by the stored size of 20. Stepping by 16 would start the second
        // record in the padding of the first, and id 5 would be lost.
        b.i32(2).i32(20).raw(rec(4)).zeros(4).raw(rec(5)).zeros(4).i32(1).i32(8);
        cases.push_back({"records of 20", b, {4, 5}, {8}, 0, true});
    }
    {
        Bytes b = Header(0, 0);
        b.i32(2).i32(8).i32(4).i32(10).i32(5).i32(10).i32(0); // records of 8: ids and totals only
        cases.push_back({"records of 8", b, {4, 5}, {}, 0, false});
    }
    // The count claims 1000 records but the bytes end after two. Those two are kept, and the id
    // list, for which nothing is left, stays empty.
    cases.push_back({"works count past the end",
                     Bytes(Header(0, 0)).i32(1000).i32(16).raw(rec(4)).raw(rec(5)),
                     {4, 5},
                     {},
                     0,
                     true});
    cases.push_back({"id count past the end",
                     Bytes(Header(0, 0)).i32(0).i32(16).i32(99).i32(1).i32(2),
                     {},
                     {1, 2},
                     0,
                     true});
    cases.push_back({"negative works count", Bytes(Header(1, 0)).i32(-1).i32(16).i32(0), {}, {}, 1, true});
    // A header length of 1 << 30 goes far past the end, yet the one field that is really there, a
    // completed count of 5, is still taken.
    cases.push_back({"header runs past the end", Bytes().i32(1 << 30).i32(5), {}, {}, 5, true});
    cases.push_back({"no lists at all", Header(3, 0), {}, {}, 3, true});
    cases.push_back(
        {"bytes after the ids", Bytes(Header(0, 0)).i32(0).i32(16).i32(1).i32(3).i32(77), {}, {3}, 0, true});
    // The record size is the largest 32-bit int, so adding an offset to it in int arithmetic would
    // overflow. No whole record fits, and nothing is read.
    cases.push_back(
        {"huge record size", Bytes(Header(0, 0)).i32(1).i32(0x7FFFFFFF).raw(rec(4)), {}, {}, 0, true});

    for (const auto& c : cases) {
        TempDir scratch;
        // The checksum fits the body, so the file counts as undamaged and just its sizes and
        // counts are in question.
        WriteBytes(scratch / "game.dat", GameFile(c.body));
        GameDB db(scratch.path());
        EXPECT_EQ(Ids(db.GetWorksList()), c.works) << c.name;
        EXPECT_EQ(db.GetUnlockedIds(), c.ids) << c.name;
        EXPECT_EQ(db.completedCount, c.completed) << c.name;
        // The copies are counted after a save because by then the original bytes in game.dat have
        // been replaced.
        ASSERT_TRUE(db.Save()) << c.name;
        EXPECT_EQ(zbFiles::DamagedCopies(scratch / "game.dat").size(), c.keptAside ? 1u : 0u) << c.name;
    }
}

TEST_F(GameDBTest, RecordsOfEightBytesDoNotInheritFields)
{
    Bytes b = Header(0, 0);
    // Two records of id and total. Reading 16 bytes for the first would take the next id, 5, as
    // its filled grids. Fields that a short record does not hold must be 0 for the second record
    // as well as the first.
    b.i32(2).i32(8).i32(4).i32(10).i32(5).i32(20).i32(0);
    WriteBytes(file("game.dat"), GameFile(b));
    GameDB db(dir.path());
    ASSERT_EQ(db.GetWorksList().size(), 2u);
    EXPECT_EQ(db.GetWorksList()[1].totalGrids, 20);
    EXPECT_EQ(db.GetWorksList()[1].filledGrids, 0);
}

TEST_F(GameDBTest, SaveAnswersFalseWhenNothingCouldBeWritten)
{
    // The folder does not exist and a save does not create it, so all three saves fail. The works
    // stay in memory, and a failed save costs the running game nothing.
    GameDB db(dir / "gone/");
    db.ChangeImage(1, 2, 1);
    EXPECT_FALSE(db.Save());
    EXPECT_FALSE(db.SavePhotoDB());
    EXPECT_FALSE(db.SaveSetting());
    EXPECT_EQ(db.GetWorksList().size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

// ---- photo list ---------------------------------------------------------------

TEST_F(GameDBTest, PhotoListRoundTripAndOrder)
{
    {
        GameDB db(dir.path());
        db.AddPhoto(2000, 400);
        db.AddPhoto(2001, 900);
        db.AddPhoto(2002, 0);
        // Changing a photo moves it to the front like a work: 2002, 2001, 2000 becomes 2000, 2002,
        // 2001.
        db.ChangePhoto(2000, 12);
        db.ChangePhoto(4040, 1); // absent: nothing happens
        EXPECT_EQ(Ids(db.LoadPhotoDB()), (std::vector<int>{2000, 2002, 2001}));
        db.ResetPhoto(2001);
        EXPECT_EQ(Ids(db.LoadPhotoDB()), (std::vector<int>{2001, 2000, 2002}));
        ASSERT_TRUE(db.SavePhotoDB());
        // No work was added in this test, so the 3 comes from the photos.
        EXPECT_EQ(db.GetWorksCount(), 3);
    }
    Bytes expected;
    // The photo file starts with the count and the record size of 12, then holds id, total and
    // filled grids from the front of the list. Unlike game.dat it ends without a checksum.
    expected.i32(3).i32(12).i32(2001).i32(900).i32(0).i32(2000).i32(400).i32(12).i32(2002).i32(0).i32(0);
    EXPECT_EQ(ReadBytes(file("photos.data")), expected.data);
    GameDB again(dir.path());
    EXPECT_EQ(Ids(again.LoadPhotoDB()), (std::vector<int>{2001, 2000, 2002}));
    EXPECT_EQ(again.LoadPhotoDB()[1].filledGrids, 12);
}

TEST_F(GameDBTest, PhotoOperationsBeforeLoadingKeepThePlayersPhotos)
{
    Bytes file_;
    file_.i32(2).i32(12).i32(2000).i32(10).i32(5).i32(2001).i32(10).i32(0);
    WriteBytes(file("photos.data"), file_.data);
    {
        // Each block starts a new GameDB and uses photos without calling LoadPhotoDB first. The
        // free id 2002 shows that the stored photos were read; otherwise the save after AddPhoto
        // would replace the player's two photos with the new one.
        GameDB db(dir.path());
        EXPECT_EQ(db.NewPhotoUID(), 2002);
        db.AddPhoto(2002, 50);
        ASSERT_TRUE(db.SavePhotoDB());
    }
    EXPECT_EQ(Ids(GameDB(dir.path()).LoadPhotoDB()), (std::vector<int>{2002, 2000, 2001}));
    {
        GameDB db(dir.path());
        // The change has to find 2001 in the stored list, which is read on this first use; an
        // unread list would hold no such photo to move to the front.
        db.ChangePhoto(2001, 3);
        ASSERT_TRUE(db.SavePhotoDB());
    }
    EXPECT_EQ(Ids(GameDB(dir.path()).LoadPhotoDB()), (std::vector<int>{2001, 2002, 2000}));
    {
        GameDB db(dir.path());
        // Questions about the list have to read it as well, since the save that follows would
        // otherwise write an empty list over three photos.
        EXPECT_EQ(db.GetWorksCount(), 3);
        EXPECT_FALSE(db.IsFullOfPhotos());
        ASSERT_TRUE(db.SavePhotoDB());
    }
    EXPECT_EQ(GameDB(dir.path()).LoadPhotoDB().size(), 3u);
}

TEST_F(GameDBTest, RemovingTheLastPhotoPersists)
{
    {
        GameDB db(dir.path());
        db.AddPhoto(2000, 10);
        ASSERT_TRUE(db.SavePhotoDB());
    }
    {
        GameDB db(dir.path());
        db.RemovePhoto(2000);
        // Once read, an emptied list is not read again behind the caller's back.
        EXPECT_TRUE(db.LoadPhotoDB().empty());
        ASSERT_TRUE(db.SavePhotoDB());
    }
    // An empty list is written as a file of its own, with 8 bytes for the count and the record
    // size, so the removed photo does not come back at the next start.
    EXPECT_EQ(ReadBytes(file("photos.data")).size(), 8u);
    EXPECT_TRUE(GameDB(dir.path()).LoadPhotoDB().empty());
}

TEST_F(GameDBTest, NewPhotoUidAndFullness)
{
    GameDB db(dir.path());
    EXPECT_EQ(db.NewPhotoUID(), 2000);
    // The gap at 2002 shows that the lowest free id is given, not the one after the highest.
    // Removing 2000 frees it for use again.
    for (int id : {2000, 2001, 2003}) db.AddPhoto(id, 1);
    EXPECT_EQ(db.NewPhotoUID(), 2002);
    db.RemovePhoto(2000);
    EXPECT_EQ(db.NewPhotoUID(), 2000);
    db.AddPhoto(2000, 1);
    db.AddPhoto(2002, 1);
    // Adds 1995 photos, 2004 to 3998, to the four already there, which makes 1999, one below the
    // number that counts as full.
    for (int id = 2004; id < 3999; ++id) db.AddPhoto(id, 1);
    EXPECT_EQ(db.LoadPhotoDB().size(), 1999u);
    EXPECT_FALSE(db.IsFullOfPhotos());
    db.AddPhoto(3999, 1);
    EXPECT_TRUE(db.IsFullOfPhotos());
    // Full means 2000 photos, while the ids 2000 to 4000 are 2001, so one id is still free when
    // the list reports that it is full.
    EXPECT_EQ(db.NewPhotoUID(), 4000);
    db.AddPhoto(4000, 1);
    // With no id left the answer is 2000, which is in use. Code that adds a photo has to ask
    // IsFullOfPhotos first.
    EXPECT_EQ(db.NewPhotoUID(), 2000); // all 2001 ids taken
}

TEST_F(GameDBTest, ForeignPhotoRecordSizes)
{
    // The stored record size sets the step: records of 16 have a last word that is skipped, and
    // records of 8 leave the filled grids at 0. A size of 0 would never advance, so nothing is
    // read. A file of 4 bytes cannot hold the count and the size together.
    const struct
    {
        const char* name;
        Bytes file;
        std::vector<int> ids;
        int secondFilled;
        bool keptAside;
    } cases[] = {
        {"records of 16",
         Bytes().i32(2).i32(16).i32(2000).i32(5).i32(1).i32(-1).i32(2001).i32(6).i32(2).i32(-1),
         {2000, 2001},
         2,
         true},
        {"records of 8", Bytes().i32(2).i32(8).i32(2000).i32(5).i32(2001).i32(6), {2000, 2001}, 0, false},
        {"count past the end",
         Bytes().i32(9).i32(12).i32(2000).i32(5).i32(1).i32(2001).i32(6).i32(2).i32(7),
         {2000, 2001},
         2,
         true},
        {"too short", Bytes().i32(1), {}, 0, true},
        {"bytes after the records", Bytes().i32(1).i32(12).i32(2000).i32(5).i32(1).u8(9), {2000}, 0, true},
        {"record size 0", Bytes().i32(5).i32(0), {}, 0, true},
    };
    for (const auto& c : cases) {
        TempDir scratch;
        WriteBytes(scratch / "photos.data", c.file.data);
        GameDB db(scratch.path());
        EXPECT_EQ(Ids(db.LoadPhotoDB()), c.ids) << c.name;
        // The second record is where a wrong step or a value left over from the first would show;
        // cases with fewer photos have none to look at.
        if (c.ids.size() > 1) {
            EXPECT_EQ(db.LoadPhotoDB()[1].filledGrids, c.secondFilled) << c.name;
        }
        ASSERT_TRUE(db.SavePhotoDB());
        EXPECT_EQ(zbFiles::DamagedCopies(scratch / "photos.data").size(), c.keptAside ? 1u : 0u) << c.name;
    }
}

// ---- settings -----------------------------------------------------------------

TEST_F(GameDBTest, SettingBlockLayout)
{
    // The settings file is one block of 66 bytes with fields at fixed offsets: ints at 20 and 28,
    // single bytes at 32 and 33, and three ints from 54 to the end. The bytes between them must
    // come back from a save as they were.
    std::vector<uint8_t> block(66);
    // The filler runs from 0xC0 to 0xC6 and is never 0, so a reserved byte that a save zeroes is
    // noticed.
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(0xC0 + i % 7); // reserved noise
    int at = 20;
    zbUtil::Write<int>(block.data(), at, 1);
    at = 28;
    zbUtil::Write<int>(block.data(), at, 33);
    block[32] = 1;
    block[33] = 0;
    // Write moves the offset on by the four bytes it wrote, so the three ints land at 54, 58 and
    // 62 and end exactly at 66.
    at = 54;
    zbUtil::Write<int>(block.data(), at, 1);
    zbUtil::Write<int>(block.data(), at, 126100);
    zbUtil::Write<int>(block.data(), at, 1);
    WriteBytes(file("setting.data"), block);

    GameDB db(dir.path());
    EXPECT_EQ(db.praiseDone, 1);
    EXPECT_EQ(db.newPlayerStamp, 33);
    EXPECT_EQ(db.longPressShakeOff, 1);
    EXPECT_EQ(db.lightFillingOff, 0);
    EXPECT_EQ(db.cameraTipSeen, 1);
    EXPECT_EQ(db.halfLayerDay, 126100);
    EXPECT_EQ(db.halfLayerTipShown, 1);
    ASSERT_TRUE(db.SaveSetting());
    EXPECT_EQ(ReadBytes(file("setting.data")), block);

    // The stored flag means off, so disabling writes a 1. Byte 33 must be the one difference from
    // the block read before.
    db.EnableLightFillingGrid(false); // saves, since it changed
    block[33] = 1;
    EXPECT_EQ(ReadBytes(file("setting.data")), block);
}

TEST_F(GameDBTest, SettingFilesOfOtherLengths)
{
    // Short: the rest of the block stays zero. Long: the first 66 bytes count.
    WriteBytes(file("setting.data"), Bytes().zeros(20).i32(1).data);
    // The file has 24 bytes, just enough for praiseDone at offset 20.
    EXPECT_EQ(GameDB(dir.path()).praiseDone, 1);
    std::vector<uint8_t> longer(100, 0);
    longer[32] = 1;
    longer[70] = 9;
    WriteBytes(file("setting.data"), longer);
    GameDB db(dir.path());
    EXPECT_EQ(db.longPressShakeOff, 1);
    ASSERT_TRUE(db.SaveSetting());
    EXPECT_EQ(ReadBytes(file("setting.data")).size(), 66u);
    // A save writes 66 bytes and would drop the other 34, among them the 9 at offset 70, so the
    // longer file is kept aside.
    EXPECT_EQ(ReadBytes(file("setting.data.1.damaged")), longer);
}

TEST_F(GameDBTest, TogglesSaveOnlyOnChange)
{
    GameDB db(dir.path());
    // Both switches start as on, because their off flags are 0 without a file. Enabling them
    // changes nothing, so no file may appear.
    db.EnableLongPressShake(true);
    db.EnableLightFillingGrid(true);
    EXPECT_FALSE(fs::exists(file("setting.data")));
    db.EnableLongPressShake(false);
    EXPECT_EQ(ReadBytes(file("setting.data"))[32], 1);
    EXPECT_EQ(GameDB(dir.path()).longPressShakeOff, 1);
}

TEST_F(GameDBTest, NewPlayerPeriod)
{
    // Stamps are whole hours, so the cases count back from the present hour. The period lasts
    // while the stamp is less than 24 hours old. Once it is over, or the stamp lies in the future,
    // the stamp becomes 33. A player who has seen the tutorial but has no stamp gets true once,
    // and the stamp is set to 33 at the same time.
    const int now = zbUtil::GetTimeHour();
    const struct
    {
        const char* name;
        int stamp;
        uint8_t tutorial;
        bool answer;
        int stampAfter;
    } cases[] = {
        {"23 hours old", now - 23, 0, true, now - 23},       {"24 hours old", now - 24, 0, false, 33},
        {"clock set back 30 hours", now + 30, 0, false, 33}, {"over", 33, 0, false, 33},
        {"old player without a stamp", 0, 1, true, 33},
    };
    for (const auto& c : cases) {
        TempDir scratch;
        {
            // This first object just writes the starting state: the stamp goes to setting.data and
            // the tutorial flag to game.dat, so both saves are needed.
            GameDB db(scratch.path());
            db.newPlayerStamp = c.stamp;
            db.tutorialShown = c.tutorial;
            ASSERT_TRUE(db.SaveSetting());
            ASSERT_TRUE(db.Save());
        }
        GameDB db(scratch.path());
        EXPECT_EQ(db.IsNewPlayerTime(), c.answer) << c.name;
        EXPECT_EQ(db.newPlayerStamp, c.stampAfter) << c.name;
        // A new object reads the stamp from disk, which shows that the answer above saved its
        // change.
        EXPECT_EQ(GameDB(scratch.path()).newPlayerStamp, c.stampAfter) << c.name;
        // Asks a second time: once the stamp is 33 the answer must be false, even for the old
        // player who was told true a moment ago.
        EXPECT_FALSE(db.IsNewPlayerTime() && c.stampAfter == 33) << c.name;
    }
}

} // namespace

namespace {

TEST(GameDBInstance, LivesOnTheWritableDirectory)
{
    TempDir dir;
    te::FileUtils& files = te::FileUtils::instance();
    // The writable path is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::string before = files.writablePath();
    files.setWritablePath(dir.path());
    GameDB::GetInstance()->ChangeImage(3, 10, 10);
    EXPECT_EQ(GameDB::GetInstance(), GameDB::GetInstance());
    ASSERT_TRUE(GameDB::GetInstance()->Save());
    GameDB::GetInstance()->ChangeImage(4, 10, 1); // not saved: lost on purpose
    // Destroying the instance does not save. The next GetInstance reads the file again and finds
    // picture 3 without picture 4.
    GameDB::DestroyInstance();
    EXPECT_EQ(Ids(GameDB::GetInstance()->GetWorksList()), (std::vector<int>{3}));
    EXPECT_EQ(GameDB::GetInstance()->completedCount, 1);
    // The instance goes before the path is put back, so the next user gets a new one on the
    // restored folder and not this test's data.
    GameDB::DestroyInstance();
    files.setWritablePath(before);
}

} // namespace

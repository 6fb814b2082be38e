// Loading a picture and building the board's layers.
#include "board/DrawPanel.h"
#include "board/WorkSave.h"
#include "board/WorksMend.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/zbUtil.h"
#include "picture/ChangeHash.h"
#include "picture/LapseFile.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

namespace {

constexpr int kHalfPictureType = 98;
constexpr int kMaxNumberedColour = 50;

// A plain stand-in when the art is missing, so the board still shows and
// paints: a white square, optionally with a grey edge.
te::Texture* MakeSquareTexture(const char* key, bool edged)
{
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* t = cache.getTextureForKey(key)) return t;
    const int n = kCellSize;
    std::vector<uint8_t> rgba(size_t(n) * n * 4, 255);
    if (edged)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (x == 0 || y == 0 || x == n - 1 || y == n - 1) {
                    uint8_t* p = &rgba[(size_t(y) * n + x) * 4];
                    p[0] = p[1] = p[2] = 200;
                }
    te::Texture* t = te::Texture::createFromRGBA(rgba.data(), n, n);
    if (t) cache.addTexture(key, t);
    return t;
}

te::Texture* LoadOrStandIn(const char* file, const char* key, bool edged)
{
    if (te::Texture* t = te::TextureCache::instance().addImage(file)) return t;
    te::logLine("board: %s missing, drawing plain squares", file);
    return MakeSquareTexture(key, edged);
}

} // namespace

bool DrawPanel::ReadPicture(int id)
{
    const std::string writable = te::FileUtils::instance().writablePath();
    const picfile::Envelope envelope = isPhoto ? picfile::Envelope::Photo : picfile::Envelope::Catalogue;
    picfile::PictureData picture;
    if (!picfile::LoadPictureFile(picfile::PictureDataName(id, isPhoto, writable), envelope, picture))
        return false;
    const board::WorkOnDisk work{id, isPhoto, picfile::WorksDataPath(id, isPhoto, writable),
                                 picfile::WorksImagePath(id, isPhoto, writable)};
    const bool worksExist = te::FileUtils::instance().isFileExist(work.dataPath);
    std::vector<uint8_t> fills = picfile::LoadWorksFile(work.dataPath, picture);
    worksHash = picfile::ChangeHash(fills);
    // A save cut short leaves the image or the record behind the works file;
    // counting the visit as changed lets leaving write them, so it heals.
    if (board::WorkNeedsMending(*GameDB::GetInstance(), work, picture.cells, fills)) worksHash = ~worksHash;
    // Fills a full disk kept from an earlier visit are newer than any file.
    const board::WorkToSave* kept = board::UnsavedWorks::Instance().Find(id, isPhoto);
    if (kept && kept->fills.size() == picture.cells.size()) {
        fills = kept->fills;
        worksHash = ~picfile::ChangeHash(fills);
    }
    std::vector<BoardColor> palette;
    palette.reserve(picture.palette.size());
    for (int k = 1; k <= picture.colorCount(); ++k) {
        const picfile::Rgb c = picture.color(k);
        palette.push_back({c.r, c.g, c.b});
    }
    if (!model_.Load(picture.width, picture.height, picture.cells, std::move(fills), std::move(palette),
                     isHalf))
        return false;
    picture_ = std::move(picture);
    ReadLapse(picfile::LapsePath(id, isPhoto, writable), worksExist);
    if (kept && kept->fills.size() == picture_.cells.size()) lapse_.Reset(kept->lapseCells, kept->lapse);
    return true;
}

void DrawPanel::ReadLapse(const std::string& lapsePath, bool worksExist)
{
    std::vector<picfile::LapseChange> earlier;
    std::string why;
    // Without a works file the work starts over, and so does its recording.
    if (worksExist &&
        picfile::LoadLapseFile(lapsePath, picture_, earlier, &why) == picfile::LapseLoad::Damaged) {
        te::logLine("board: time-lapse %s dropped: %s", lapsePath.c_str(), why.c_str());
        earlier.clear();
    }
    lapse_.Reset(picture_.cells.size(), std::move(earlier));
    model_.SetFillListener([this](int cell, uint8_t fill) { lapse_.Record(uint32_t(cell), fill); });
}

bool DrawPanel::InitWithImageID(int id)
{
    imageId = id;
    // A photo picture is never a half picture, whatever its id says in the catalogue.
    isHalf = !isPhoto && GameConfig::GetInstance()->GetImageType(id) == kHalfPictureType;
    if (!isPhoto && game) game->tjStartImage(id);
    if (!ReadPicture(id)) {
        FailLoad();
        return false;
    }
    loaded_ = true;
    BuildLayers();
    // Centred under the picture on a wide window, as the tools are.
    palette_.Build(this, model_, winSize.x, !isHalf, WideWindow(winSize.x, winSize.y),
                   [this](te::ui::Widget* b) { OnColorButton(b); });
    if (model_.colorCount() > 0) SelectColor(palette_.Button(palette_.FirstUnfinished()));
    palette_.ShowAllCompletedMarks();
    tools_.ShowToolsFor(isHalf);
    progress_.ShowFor(isHalf);
    if (isHalf) {
        draw_half();
        // Colours that lie wholly in the filled-in half are finished now; their marks must say so.
        palette_.ShowAllCompletedMarks();
        canSave = false;
        BuildMirrorLine();
        refresh_complete();
        if (thumbSprite) thumbSprite->setTexture(static_cast<te::Texture*>(nullptr));
    }
    return true;
}

void DrawPanel::BuildLayers()
{
    const int w = model_.gridCols(), h = model_.gridRows();
    const auto& cells = model_.gridColorNums();

    tileTexture = LoadOrStandIn("res/tile.png", "board:tile", false);
    if (GameDB::GetInstance()->lightFillingOff == 0) {
        lightLayer = CellLayer::create(tileTexture.get(), w, h);
        if (lightLayer) {
            lightLookId_ = lightLayer->AddWholeTextureLook();
            boardNode->addChild(lightLayer);
        }
    }

    BuildGridLayer(LoadOrStandIn("res/grid.png", "board:grid", true));

    te::SpriteFrameCache& frames = te::SpriteFrameCache::instance();
    if (!frames.isSpriteFramesWithFileLoaded("res/nums1.plist"))
        frames.addSpriteFramesWithFile("res/nums1.plist", "res/nums1.png");
    te::SpriteFrame* first = frames.getSpriteFrameByName("num_1.png");
    if (first && first->getTexture()) {
        numLayer = CellLayer::create(first->getTexture(), w, h);
        // Frames are looked up once per number and shared by every cell of it.
        std::vector<int> lookOf(kMaxNumberedColour + 1, -1);
        for (int k = 1; k <= kMaxNumberedColour && k <= model_.colorCount(); ++k) {
            te::SpriteFrame* f = frames.getSpriteFrameByName("num_" + std::to_string(k) + ".png");
            if (!f || f->getTexture() != first->getTexture()) continue;
            const te::Rect r = f->getRect();
            const float qw = f->isRotated() ? r.size.height : r.size.width;
            const float qh = f->isRotated() ? r.size.width : r.size.height;
            const float cx = kCellSize * 0.5f + f->getOffset().x, cy = kCellSize * 0.5f + f->getOffset().y;
            lookOf[k] = numLayer->AddLook(r, f->isRotated(), te::Rect(cx - qw / 2, cy - qh / 2, qw, qh));
        }
        if (!isHalf)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int k = cells[model_.FileIndex(y, x)];
                    if (k >= 1 && k <= kMaxNumberedColour && lookOf[k] >= 0)
                        numLayer->SetCell(model_.CellKey(y, x), lookOf[k], te::Color4B(255, 255, 255, 255));
                }
        boardNode->addChild(numLayer);
    } else {
        te::logLine("board: number frames of res/nums1.plist missing, cells show no numbers");
    }

    const std::string writable = te::FileUtils::instance().writablePath();
    const std::string preview = picfile::PreviewImageName(imageId, isPhoto, writable);
    if (te::Texture* t = te::TextureCache::instance().addImage(preview)) {
        thumbSprite = te::Sprite::createWithTexture(t);
        thumbSprite->setAnchorPoint(te::Vec2(0, 0));
        thumbSprite->setScale(float(kCellSize) * float(w) / float(std::max(1, t->getPixelsWide())));
        thumbSprite->setScaleY(float(kCellSize) * float(h) / float(std::max(1, t->getPixelsHigh())));
        t->setAliasTexParameters();
        boardNode->addChild(thumbSprite);
    }

    tileLayer = CellLayer::create(tileTexture.get(), w, h);
    tileLookId_ = tileLayer->AddWholeTextureLook();
    boardNode->addChild(tileLayer);
    // A number under a tile of the right colour cannot show.
    if (numLayer) numLayer->SetCoveredBy(tileLayer);
    const auto& fills = model_.fillColorNums();
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const int i = model_.FileIndex(y, x);
            const int f = fills[i];
            if (f == 0) continue;
            ShowTile(y, x, f, f == cells[i] ? 255 : (isHalf ? 254 : 100));
        }

    frame_ = MakeBoardFrame(winSize.x, winSize.y, w, h);
    boardCenter = te::Vec2(frame_.center.x, frame_.center.y);
    boardNode->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    boardNode->setPosition(boardCenter);
    boardNode->setContentSize(te::Size(frame_.boardW, frame_.boardH));
    boardNode->setScale(frame_.minScale);
    OnScaling(frame_.minScale);
}

void DrawPanel::AddMirrorLine()
{
    te::DrawNode* line = te::DrawNode::create(4);
    const float boardH = frame_.boardH;
    for (float y = 0; y < boardH; y += 20)
        line->drawLine(te::Vec2(0, y), te::Vec2(0, y + 10), te::Color4F(1.0f, 0.4f, 0.4f, 1.0f));
    line->setPosition(te::Vec2(float(kCellSize * (model_.gridCols() / 2)), 0));
    line->setName("line");
    boardNode->addChild(line);
}

void DrawPanel::BuildMirrorLine()
{
    AddMirrorLine();

    GameDB* db = GameDB::GetInstance();
    const int today = zbUtil::GetYearMonthDay();
    if (db->halfLayerDay != today) {
        if (game) game->tjEvent("half_layer:user");
        db->halfLayerDay = today;
        db->SaveSetting();
    }
    if (game) game->tjEvent("half_layer:times");
    if (db->halfLayerTipShown == 0) {
        if (game) game->ShowHalfPictureTip(813);
        db->halfLayerTipShown = 1;
        db->SaveSetting();
    }
}

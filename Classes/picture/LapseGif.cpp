// Sections: the palette · frames and GIF records · encoding a plan · the file.
// Frames are built as palette indices per cell; only the cells a frame's
// changes touched are compared, so a frame costs its changes plus the
// pixels of its rectangle. Every frame after the first is the tight box of
// the cells it changed, the rest of the box transparent, left in place for
// the next: the picture builds up. The image data goes through our own LZW
// coder, which codes a run of transparent pixels in a few steps.
#include "picture/LapseGif.h"

#include "content/zbUtil.h"
#include "picture/GifLzw.h"
#include "picture/LapseFrames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace picfile {

namespace {

// ---- the palette

uint32_t Packed(Rgb c)
{
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Palette index of every cell state: white, colour k right, colour k grey.
struct GifPalette
{
    std::vector<Rgb> colors;
    uint8_t white = 0;
    // The index of "unchanged"; -1 when the picture's colours fill all 256.
    int transparent = -1;
    std::vector<uint8_t> right, grey; // by colour number - 1

    // Background is white whatever the fill. For a cell of colour 3, fill 3 gives right[2], while
    // 0 and a wrong fill such as 5 both give grey[2].
    uint8_t IndexOf(const PictureData& p, size_t cell, uint8_t fill) const
    {
        const int k = p.cells[cell];
        if (k == 0) return white;
        return fill == k ? right[size_t(k - 1)] : grey[size_t(k - 1)];
    }
};

// Smallest squared RGB distance, the earlier entry winning a tie. The largest possible distance is
// 3 * 255 * 255 = 195075, far below the starting value, so the first entry is always taken as a
// candidate.
uint8_t Nearest(const std::vector<Rgb>& colors, Rgb c)
{
    size_t best = 0;
    int bestD = 1 << 30;
    for (size_t i = 0; i < colors.size(); ++i) {
        const int dr = colors[i].r - c.r, dg = colors[i].g - c.g, db = colors[i].b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestD) bestD = d, best = i;
    }
    return uint8_t(best);
}

GifPalette BuildPalette(const PictureData& p)
{
    GifPalette pal;
    std::map<uint32_t, uint8_t> index;
    auto add = [&](Rgb c) -> int {
        auto it = index.find(Packed(c));
        if (it != index.end()) return it->second;
        if (pal.colors.size() >= 256) return -1;
        const uint8_t i = uint8_t(pal.colors.size());
        pal.colors.push_back(c);
        index.emplace(Packed(c), i);
        return i;
    };
    pal.white = uint8_t(add({255, 255, 255}));
    const int n = p.colorCount();
    pal.right.resize(size_t(n));
    pal.grey.resize(size_t(n));
    // White and the colours always fit (at most 1 + 255); a grey that finds
    // no room left takes the nearest entry, the one case a frame differs
    // from the works image.
    for (int k = 1; k <= n; ++k) pal.right[size_t(k - 1)] = uint8_t(add(p.color(k)));
    for (int k = 1; k <= n; ++k) {
        const uint8_t g = GreyOf(p.color(k));
        const int i = add({g, g, g});
        pal.grey[size_t(k - 1)] = i >= 0 ? uint8_t(i) : Nearest(pal.colors, {g, g, g});
    }
    if (pal.colors.size() < 256) {
        pal.transparent = int(pal.colors.size());
        pal.colors.push_back({0, 0, 0});
    }
    return pal;
}

// ---- frames and GIF records

int Write(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

class GifOut
{
public:
    // The encoder keeps the address of bytes and appends to it until it is closed, so the vector
    // must outlive this object. A failed open leaves gif_ null, which callers detect through ok()
    // before they call Start.
    GifOut(std::vector<uint8_t>& bytes, std::string* error) : error_(error)
    {
        int err = 0;
        gif_ = EGifOpen(&bytes, Write, &err);
        if (!gif_) Fail(err);
    }
    ~GifOut()
    {
        // Reached with an open encoder only when Finish was not called, as on an early return
        // after an error.
        if (gif_) EGifCloseFile(gif_, nullptr);
    }
    bool ok() const { return gif_ != nullptr && !failed_; }

    bool Start(int w, int h, const std::vector<Rgb>& colors)
    {
        int size = 2;
        while (size < int(colors.size())) size *= 2;
        codeSize_ = 1;
        while ((1 << codeSize_) < size) ++codeSize_;
        codeSize_ = std::max(2, codeSize_);
        ColorMapObject* map = GifMakeMapObject(size, nullptr);
        if (!map) return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        for (int i = 0; i < size; ++i) {
            const Rgb c = i < int(colors.size()) ? colors[size_t(i)] : Rgb{};
            map->Colors[i] = GifColorType{c.r, c.g, c.b};
        }
        EGifSetGifVersion(gif_, true);
        const bool put = EGifPutScreenDesc(gif_, w, h, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        if (!put) return Fail(gif_->Error);
        // Loop for ever.
        const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif_, sizeof app, app) != GIF_OK ||
            EGifPutExtensionBlock(gif_, sizeof loop, loop) != GIF_OK ||
            EGifPutExtensionTrailer(gif_) != GIF_OK)
            return Fail(gif_->Error);
        return true;
    }

    // cells: palette index per cell of r, row by row; s pixels per cell;
    // transparent: the index left see-through, or -1.
    bool Frame(const std::vector<uint8_t>& cells, CellBox r, int s, int delayCentis, int transparent)
    {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delayCentis;
        gcb.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK) return Fail(gif_->Error);
        const int cw = r.x1 - r.x0 + 1, ch = r.y1 - r.y0 + 1;
        if (EGifPutImageDesc(gif_, r.x0 * s, r.y0 * s, cw * s, ch * s, false, nullptr) != GIF_OK)
            return Fail(gif_->Error);
        GifLzw lzw(codeSize_, uint8_t(transparent >= 0 ? transparent : 0));
        for (int cy = 0; cy < ch; ++cy) {
            const uint8_t* row = &cells[size_t(cy) * size_t(cw)];
            for (int k = 0; k < s; ++k)
                for (int cx = 0; cx < cw;) {
                    // Neighbouring cells of one index are one run.
                    int end = cx + 1;
                    while (end < cw && row[end] == row[cx]) ++end;
                    lzw.Run(row[cx], (end - cx) * s);
                    cx = end;
                }
        }
        const std::vector<uint8_t>& coded = lzw.Finish();
        GifByteType block[256];
        for (size_t at = 0; at < coded.size(); at += 255) {
            const size_t n = std::min<size_t>(255, coded.size() - at);
            block[0] = GifByteType(n);
            std::memcpy(block + 1, coded.data() + at, n);
            const int put = at == 0 ? EGifPutCode(gif_, codeSize_, block) : EGifPutCodeNext(gif_, block);
            if (put != GIF_OK) return Fail(gif_->Error);
        }
        if (EGifPutCodeNext(gif_, nullptr) != GIF_OK) return Fail(gif_->Error);
        return true;
    }

    // Closing writes the end of the stream, so the bytes are a complete GIF only after this
    // succeeds. gif_ is cleared first because the close frees the encoder even when it fails, and
    // the destructor must not close it again.
    bool Finish()
    {
        int err = 0;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        if (EGifCloseFile(gif, &err) != GIF_OK) return Fail(err);
        return !failed_;
    }

private:
    // Always false, so that callers can record the error and return in one statement. giflib has
    // no text for a code it does not know, hence the fallback.
    bool Fail(int code)
    {
        failed_ = true;
        if (error_)
            *error_ = std::string("GIF encoder: ") + (GifErrorString(code) ? GifErrorString(code) : "?");
        return false;
    }

    GifFileType* gif_ = nullptr;
    std::string* error_;
    bool failed_ = false;
    int codeSize_ = 2;
};

} // namespace

// ---- encoding a plan

int LapseScale(int width, int height, int maxSide)
{
    const int edge = std::max(width, height);
    // 100 × 60 cells within 600 give 600 / 100 = 6, a 600 × 360 image. For an edge of 700 the
    // division gives 0, which is raised to 1.
    return edge <= 0 ? 1 : std::max(1, maxSide / edge);
}

bool EncodeLapseGif(const PictureData& picture, const LapsePlan& plan, const LapseGifDef& def,
                    std::vector<uint8_t>& gif, LapseGifInfo& info, std::string* error)
{
    gif.clear();
    info = {};
    const int w = picture.width, h = picture.height;
    const size_t n = picture.cells.size();
    if (w <= 0 || h <= 0 || n != size_t(w) * size_t(h) || plan.first.size() != n) {
        if (error) *error = "the picture and its fills do not agree";
        return false;
    }
    const int s = LapseScale(w, h, def.maxSide);
    const GifPalette pal = BuildPalette(picture);
    std::vector<uint8_t> shown(n);
    for (size_t i = 0; i < n; ++i) shown[i] = pal.IndexOf(picture, i, plan.first[i]);
    // Changes the works image does not show would only make frames where nothing happens.
    const std::vector<LapseChange> visible = VisibleChanges(picture, plan);
    // Below two hundredths of a second a frame is slowed down by most viewers.
    constexpr int kMinDelay = 2, kMaxDelay = 10;
    const int budget = std::max(0, int(def.seconds * 100));
    const size_t steps = visible.size();
    size_t moving = std::min<size_t>(steps, size_t(std::max(def.maxFrames - 1, 0)));
    moving = std::min<size_t>(moving, size_t(budget / kMinDelay));
    const int delay = moving ? std::min(kMaxDelay, budget / int(moving)) : 0;

    GifOut out(gif, error);
    if (!out.ok() || !out.Start(w * s, h * s, pal.colors)) return false;
    const CellBox whole{0, 0, w - 1, h - 1};
    if (!out.Frame(shown, whole, s, moving ? delay : def.holdCentis, -1)) return false;
    // A cell's index when its frame began, for the cells the frame touched.
    std::vector<uint8_t> before(n);
    std::vector<uint32_t> touchedIn(n, 0);
    std::vector<uint32_t> touched;
    std::vector<uint8_t> box;
    size_t next = 0;
    for (size_t f = 1; f <= moving; ++f) {
        const size_t end = steps * f / moving;
        touched.clear();
        for (; next < end; ++next) {
            const LapseChange& c = visible[next];
            if (touchedIn[c.cell] != f) {
                touchedIn[c.cell] = uint32_t(f);
                before[c.cell] = shown[c.cell];
                touched.push_back(c.cell);
            }
            shown[c.cell] = pal.IndexOf(picture, c.cell, c.fill);
        }
        CellBox dirty;
        for (uint32_t cell : touched)
            if (shown[cell] != before[cell]) dirty.add(int(cell % size_t(w)), int(cell / size_t(w)));
        // Changes that cancel out still take their frame's time: one cell is rewritten as it is.
        if (dirty.empty()) dirty.add(0, 0);
        const int bw = dirty.x1 - dirty.x0 + 1, bh = dirty.y1 - dirty.y0 + 1;
        if (pal.transparent >= 0) {
            box.assign(size_t(bw) * size_t(bh), uint8_t(pal.transparent));
            for (uint32_t cell : touched) {
                const int x = int(cell % size_t(w)), y = int(cell / size_t(w));
                if (shown[cell] != before[cell])
                    box[size_t(y - dirty.y0) * size_t(bw) + size_t(x - dirty.x0)] = shown[cell];
            }
        } else {
            box.resize(size_t(bw) * size_t(bh));
            for (int y = 0; y < bh; ++y)
                std::memcpy(&box[size_t(y) * size_t(bw)],
                            &shown[size_t(dirty.y0 + y) * size_t(w) + size_t(dirty.x0)], size_t(bw));
        }
        if (!out.Frame(box, dirty, s, f == moving ? def.holdCentis : delay, pal.transparent)) return false;
    }
    if (!out.Finish()) return false;
    info.frames = int(moving) + 1;
    info.width = w * s;
    info.height = h * s;
    info.scale = s;
    info.seconds = double(int(moving) * delay + def.holdCentis) / 100.0;
    info.recordedChanges = plan.recordedChanges;
    info.unexplainedCells = plan.unexplainedCells;
    return true;
}

// ---- the file

bool WriteLapseGif(const std::string& path, const PictureData& picture, const std::vector<uint8_t>& works,
                   const std::vector<LapseChange>& changes, const LapseGifDef& def, LapseGifInfo& info,
                   std::string* error)
{
    const LapsePlan plan = PlanLapse(picture, works, changes);
    std::vector<uint8_t> gif;
    // The GIF is complete in memory before the path is touched, so a failed encoding leaves an
    // existing file as it was.
    if (!EncodeLapseGif(picture, plan, def, gif, info, error)) return false;
    if (!zbUtil::WriteFile(path.c_str(), gif.data(), int(gif.size()))) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace picfile

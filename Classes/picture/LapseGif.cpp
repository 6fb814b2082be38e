// Sections: the palette · frames and GIF records · encoding a plan · the file.
// Frames are built as palette indices per cell; only the cells a frame's
// changes touched are compared, so a frame costs its changes plus the
// pixels of its rectangle.
#include "picture/LapseGif.h"

#include "content/zbUtil.h"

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
    std::vector<uint8_t> right, grey; // by colour number - 1

    uint8_t IndexOf(const PictureData& p, size_t cell, uint8_t fill) const
    {
        const int k = p.cells[cell];
        if (k == 0) return white;
        return fill == k ? right[size_t(k - 1)] : grey[size_t(k - 1)];
    }
};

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
    return pal;
}

// ---- frames and GIF records

int Write(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

struct Rect
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // cells, inclusive
    bool empty() const { return x1 < x0; }
    void add(int x, int y)
    {
        if (empty()) {
            x0 = x1 = x;
            y0 = y1 = y;
            return;
        }
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

class GifOut
{
public:
    GifOut(std::vector<uint8_t>& bytes, std::string* error) : error_(error)
    {
        int err = 0;
        gif_ = EGifOpen(&bytes, Write, &err);
        if (!gif_) Fail(err);
    }
    ~GifOut()
    {
        if (gif_) EGifCloseFile(gif_, nullptr);
    }
    bool ok() const { return gif_ != nullptr && !failed_; }

    bool Start(int w, int h, const std::vector<Rgb>& colors)
    {
        int size = 2;
        while (size < int(colors.size())) size *= 2;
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

    // cells: palette index per cell, W wide; r in cells, s pixels per cell.
    bool Frame(const std::vector<uint8_t>& cells, int w, Rect r, int s, int delayCentis)
    {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delayCentis;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK) return Fail(gif_->Error);
        const int pw = (r.x1 - r.x0 + 1) * s, ph = (r.y1 - r.y0 + 1) * s;
        if (EGifPutImageDesc(gif_, r.x0 * s, r.y0 * s, pw, ph, false, nullptr) != GIF_OK)
            return Fail(gif_->Error);
        line_.resize(size_t(pw));
        for (int cy = r.y0; cy <= r.y1; ++cy) {
            const uint8_t* row = &cells[size_t(cy) * size_t(w)];
            GifPixelType* at = line_.data();
            for (int cx = r.x0; cx <= r.x1; ++cx, at += s) std::memset(at, row[cx], size_t(s));
            for (int k = 0; k < s; ++k)
                if (EGifPutLine(gif_, line_.data(), pw) != GIF_OK) return Fail(gif_->Error);
        }
        return true;
    }

    bool Finish()
    {
        int err = 0;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        if (EGifCloseFile(gif, &err) != GIF_OK) return Fail(err);
        return !failed_;
    }

private:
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
    std::vector<GifPixelType> line_;
};

} // namespace

// ---- encoding a plan

int LapseScale(int width, int height, int maxSide)
{
    const int edge = std::max(width, height);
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
    // A wrong fill looks like no fill in the works image; changes the
    // picture does not show would only make frames where nothing happens.
    std::vector<LapseChange> visible;
    {
        std::vector<uint8_t> now = shown;
        for (const LapseChange& c : plan.steps) {
            if (c.cell >= n) continue;
            const uint8_t idx = pal.IndexOf(picture, c.cell, c.fill);
            if (idx == now[c.cell]) continue;
            now[c.cell] = idx;
            visible.push_back(c);
        }
    }
    // Below two hundredths of a second a frame is slowed down by most viewers.
    constexpr int kMinDelay = 2, kMaxDelay = 10;
    const int budget = std::max(0, int(def.seconds * 100));
    const size_t steps = visible.size();
    size_t moving = std::min<size_t>(steps, size_t(std::max(def.maxFrames - 1, 0)));
    moving = std::min<size_t>(moving, size_t(budget / kMinDelay));
    const int delay = moving ? std::min(kMaxDelay, budget / int(moving)) : 0;

    GifOut out(gif, error);
    if (!out.ok() || !out.Start(w * s, h * s, pal.colors)) return false;
    const Rect whole{0, 0, w - 1, h - 1};
    if (!out.Frame(shown, w, whole, s, moving ? delay : def.holdCentis)) return false;
    size_t next = 0;
    for (size_t f = 1; f <= moving; ++f) {
        const size_t end = steps * f / moving;
        Rect dirty;
        for (; next < end; ++next) {
            const LapseChange& c = visible[next];
            const uint8_t idx = pal.IndexOf(picture, c.cell, c.fill);
            if (idx == shown[c.cell]) continue;
            shown[c.cell] = idx;
            dirty.add(int(c.cell % size_t(w)), int(c.cell / size_t(w)));
        }
        // Changes that cancel out still take their frame's time: one cell is rewritten as it is.
        if (dirty.empty()) dirty.add(0, 0);
        if (!out.Frame(shown, w, dirty, s, f == moving ? def.holdCentis : delay)) return false;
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
    if (!EncodeLapseGif(picture, plan, def, gif, info, error)) return false;
    if (!zbUtil::WriteFile(path.c_str(), gif.data(), int(gif.size()))) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace picfile

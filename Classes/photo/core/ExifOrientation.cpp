// The orientation tag through libexif, and the eight EXIF orientations as
// "where does each upright pixel come from".
#include "photo/core/PhotoDecoders.h"

#include <libexif/exif-data.h>

#include <memory>

namespace photo::detail {

namespace {

// Lets unique_ptr drop the reference that exif_data_new returned, on every way out of the
// function.
struct ExifFree
{
    void operator()(ExifData* d) const { exif_data_unref(d); }
};

} // namespace

// Returns a value from 1 to 8. Anything unreadable, absent or out of range becomes 1, which
// ApplyOrientation leaves as it is.
int ExifOrientation(const uint8_t* data, size_t size)
{
    if (!data || size < 6 || size > 0xFFFFu + 6) return 1;
    std::unique_ptr<ExifData, ExifFree> exif(exif_data_new());
    if (!exif) return 1;
    // Only the tag is wanted: no repairs of the block and no maker notes.
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(exif.get(), data, unsigned(size));
    ExifEntry* entry = exif_data_get_entry(exif.get(), EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, so type, count, size and pointer are checked first.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2 ||
        !entry->data)
        return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

// Expects rgba to hold width × height pixels of 4 bytes. Orientation 1, unknown values and empty
// images return untouched.
void ApplyOrientation(PhotoImage& image, int orientation)
{
    if (orientation < 2 || orientation > 8 || image.width < 1 || image.height < 1) return;
    const int w = image.width, h = image.height;
    const bool swap = orientation >= 5;
    // Orientations 5 to 8 exchange the sides, so a 3 × 2 image becomes 2 × 3.
    const int ow = swap ? h : w, oh = swap ? w : h;
    std::vector<uint8_t> upright(image.rgba.size());
    const uint32_t* src = reinterpret_cast<const uint32_t*>(image.rgba.data());
    uint32_t* dst = reinterpret_cast<uint32_t*>(upright.data());
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            // (sx, sy) is the stored pixel that lands at upright (x, y). With orientation 6 and a
            // 3 × 2 image, (0, 0) comes from (0, 1) and (1, 0) from (0, 0): the left column, read
            // upwards, becomes the top row, a clockwise quarter turn.
            int sx = x, sy = y;
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break;
            case 3:
                sx = w - 1 - x, sy = h - 1 - y;
                break;
            case 4:
                sy = h - 1 - y;
                break;
            case 5:
                sx = y, sy = x;
                break;
            case 6:
                sx = y, sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y, sy = h - 1 - x;
                break;
            case 8:
                sx = w - 1 - y, sy = x;
                break;
            }
            dst[size_t(y) * ow + x] = src[size_t(sy) * w + sx];
        }
    }
    // The size is replaced together with the pixels, since rows are found through the width.
    image.rgba = std::move(upright);
    image.width = ow;
    image.height = oh;
}

} // namespace photo::detail

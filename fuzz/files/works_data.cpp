// The works data file against a picture made from the first bytes of the
// input: every fill that comes out is 0 or a colour number on a numbered cell.
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    picfile::PictureData pic;
    pic.width = 1 + data[0] % 32;
    pic.height = 1 + data[1] % 32;
    const int colors = data[2] % 16;
    for (int k = 0; k < colors; ++k) pic.palette.push_back(uint32_t(k) * 0x10203u);
    pic.cells.resize(size_t(pic.cellCount()));
    for (size_t i = 0; i < pic.cells.size(); ++i) pic.cells[i] = uint8_t(colors ? i % size_t(colors + 1) : 0);
    const auto fills = picfile::ReadWorks(data + 3, size - 3, pic);
    if (fills.size() != pic.cells.size()) std::abort();
    for (size_t i = 0; i < fills.size(); ++i)
        if (fills[i] > colors || (pic.cells[i] == 0 && fills[i] != 0)) std::abort();
    if (picfile::BuildWorksImage(pic, fills).size() != fills.size() * 3) std::abort();
    return 0;
}

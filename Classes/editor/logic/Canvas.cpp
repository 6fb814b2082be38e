#include "editor/logic/Canvas.h"

#include <algorithm>

bool Canvas::IsBlank() const
{
    return std::all_of(cells_.begin(), cells_.end(), [](Rgb c) { return c == kWhite; });
}

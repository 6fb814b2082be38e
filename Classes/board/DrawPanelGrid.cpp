// The board's grid layer: lines along the edges of the numbered cells.
#include "board/DrawPanel.h"

namespace {

// Between two cells the art shows both cells' one-point edges: two points.
constexpr float kGridLineWidth = 2;
// The art's own edge colour, should the art have none.
const te::Color4B kFallbackGridColor(200, 210, 218, 255);

// The colour of the grid art's left edge, half way up.
te::Color4B EdgeColorOf(te::Texture* art)
{
    if (!art) return kFallbackGridColor;
    const te::Image& image = art->getImage();
    if (image.width < 1 || image.height < 1 || image.rgba.empty()) return kFallbackGridColor;
    const uint8_t* p = image.pixel(0, image.height / 2);
    if (p[3] == 0) return kFallbackGridColor;
    return te::Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace

void DrawPanel::BuildGridLayer(te::Texture* gridArt)
{
    const int w = model_.gridCols(), h = model_.gridRows();
    const auto& cells = model_.gridColorNums();
    std::vector<bool> marked(size_t(w) * size_t(h), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cells[model_.FileIndex(y, x)] != 0) marked[size_t(model_.CellKey(y, x))] = true;
    gridLayer = GridLines::create(marked, w, h, EdgeColorOf(gridArt), kGridLineWidth);
    gridLayer->setCascadeOpacityEnabled(true);
    gridLayer->setVisible(false);
    boardNode->addChild(gridLayer);
}

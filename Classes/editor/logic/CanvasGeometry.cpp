#include "editor/logic/CanvasGeometry.h"

#include <cmath>

CellXY PointToCell(CanvasPoint p, CanvasPoint canvasPos, float scale, int cellSize)
{
    const float c = float(cellSize);
    const float qx = (p.x - canvasPos.x) / scale + 50 * c;
    const float qy = (p.y - canvasPos.y) / scale + 50 * c;
    return CellXY{int(std::floor(qx / c)), int(std::floor(qy / c))};
}

CanvasPoint PatternSetPos(float a, float b, float scale, int sizeW, int sizeH, float e)
{
    const float x = float(int(float(int((a / scale - float(sizeW / 2)) / e)) * e));
    const float y = float(int(float(int((b / scale - float(sizeH / 2)) / e)) * e));
    return CanvasPoint{x, y};
}

CanvasPoint PatternDragPos(CanvasPoint dragStart, CanvasPoint d, float scale, float e)
{
    return CanvasPoint{dragStart.x + float(int(d.x / scale / e)) * e,
                       dragStart.y + float(int(d.y / scale / e)) * e};
}

bool PatternContains(CanvasPoint local, int sizeW, int sizeH)
{
    return local.x > 0 && local.y > 0 && local.x < float(sizeW) && local.y < float(sizeH);
}

CellXY PatternStampCell(CanvasPoint patternPos, int cellSize)
{
    const float c = float(cellSize);
    return CellXY{int((patternPos.x + 50 * c) / c), int((patternPos.y + 50 * c) / c)};
}

CanvasPoint PatternCorner(CanvasPoint canvasPos, float scale, CanvasPoint patternPos, int sizeW, int sizeH)
{
    return CanvasPoint{canvasPos.x + patternPos.x * scale + float(sizeW) * scale,
                       canvasPos.y + patternPos.y * scale + float(sizeH) * scale};
}

// The demo screen, laid out on a 720 × 1280 design area: labels in the ten
// languages of the text table, animated sprites, a scroll view, a page view
// with its indicator, a nine-slice button that turns the pages, particles.
#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// Fixed places the headless test looks at (design points, y up).
constexpr float kDesignWidth = 720, kDesignHeight = 1280;
constexpr float kPagerX = 380, kPagerY = 330, kPagerW = 300, kPagerH = 380;
constexpr float kListX = 40, kListY = 330, kListW = 300, kListH = 380;

// Page i's background colour.
te::Color3B pageColor(int i);
te::Scene* createDemoScene();

} // namespace demo

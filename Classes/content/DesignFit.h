// How the 720 × 1280 design resolution adapts to a device frame.
//
// The game's start-up uses it, and so do the rigs that put one screen on an
// engine without the game: they must lay out as the game does.
#pragma once

struct DesignSize
{
    float width;
    float height;
};

// Screens at least as tall as 1 : 2 keep a width of 720; all others keep a
// height of 1280. The result has the frame's aspect ratio, so the no-border
// policy neither crops nor letter-boxes it.
DesignSize FitDesignResolution(float frameWidth, float frameHeight);

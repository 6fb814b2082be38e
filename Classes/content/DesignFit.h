// How the 720 × 1280 design resolution adapts to a device frame, and how
// layouts made for that phone width spread on wider windows.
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

// The widest phone in points (a 3 : 5 screen): up to it, layouts keep the
// spacing they were drawn with.
inline constexpr float kWidestPhoneWidth = 768;

// How far apart a row of controls drawn for a phone sets its members on a
// window this wide: 1 on every phone, in proportion to the width beyond, so
// a tab bar or a list spans a tablet or a desktop window as it spans a phone.
float RowSpread(float windowWidth);

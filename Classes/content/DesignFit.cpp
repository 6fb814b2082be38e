#include "content/DesignFit.h"

DesignSize FitDesignResolution(float frameWidth, float frameHeight)
{
    // Single precision and this order of divisions: layouts were tuned to these exact values.
    const float ratio = frameWidth / frameHeight;
    if (ratio <= 0.5001f) return {720.0f, frameHeight / (frameWidth / 720.0f)};
    return {frameWidth / (frameHeight / 1280.0f), 1280.0f};
}

float RowSpread(float windowWidth)
{
    return windowWidth > kWidestPhoneWidth ? windowWidth / kWidestPhoneWidth : 1.0f;
}

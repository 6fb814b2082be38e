// The shared picture: each picture pixel an exact f × f block on white, with
// f the largest whole factor that keeps both sides within 1000 pixels (1 for
// a side above 1000), whatever the window or the design scale.
#pragma once

namespace te {
class RenderTarget;
class Texture;
} // namespace te

constexpr int kShareLimit = 1000;

// f for a picture of w × h pixels (both above 0).
int ShareScale(int width, int height);

// Draws the texture, each pixel an f × f block, into a new render target of
// f·w × f·h pixels cleared opaque white; null when the size is refused.
te::RenderTarget* RenderSharePicture(te::Texture* texture);

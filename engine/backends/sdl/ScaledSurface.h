#pragma once

#include <SDL.h>

namespace eng {

// A copy of part of an ARGB8888 surface at another size, optionally mirrored. Shrinking averages
// every source pixel by the share of the target pixel it covers (weighted by its alpha, so
// transparent pixels add no colour), so strokes thinner than the shrink keep their ink as a lighter
// stroke instead of vanishing between two samples. Growing repeats pixels (nearest), so pixel
// art and small text stay crisp. The caller frees the result; nullptr when it cannot be made.
SDL_Surface* scaledSurface(SDL_Surface* source, const SDL_Rect& from, int width, int height, bool flipX,
                           bool flipY);

}  // namespace eng

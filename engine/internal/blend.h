// Pixel work on 32-bit ARGB rows, done a row at a time where the software
// renderer does it a pixel at a time, to the same bytes.
#pragma once

#include <cstdint>

namespace gq::engine {

// Blends w x h source pixels over the target's as the renderer's alpha
// blend does: a clear source pixel keeps the target's, an opaque one
// replaces it, and otherwise each channel becomes
// (s * a >> 8) + (d * (255 - a) >> 8), with s = 255 in the alpha channel.
// Pitches are in bytes.
void blend_argb(const std::uint32_t* source, int source_pitch, std::uint32_t* target,
                int target_pitch, int w, int h);

// Copies w x h source pixels over the target's.
void copy_argb(const std::uint32_t* source, int source_pitch, std::uint32_t* target,
               int target_pitch, int w, int h);

// Sets w x h target pixels to one value.
void fill_argb(std::uint32_t* target, int target_pitch, int w, int h, std::uint32_t pixel);

}  // namespace gq::engine

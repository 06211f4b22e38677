#include "engine/internal/blend.h"

#include <algorithm>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gq::engine {

namespace {

template <class T>
T* row(T* pixels, int pitch, int y) {
  using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(pixels) + static_cast<long>(y) * pitch);
}

// Red and blue, then alpha and green, as two 16-bit lanes of a word: a
// product of two channels stays within its lane.
std::uint32_t blend_pixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t keep = 255 - a;
  auto lanes = [&](std::uint32_t sl, std::uint32_t dl) {
    return ((sl * a >> 8) & 0x00ff00ffu) + ((dl * keep >> 8) & 0x00ff00ffu);
  };
  const std::uint32_t rb = lanes(s & 0x00ff00ffu, d & 0x00ff00ffu);
  const std::uint32_t ag = lanes(0x00ff0000u | ((s >> 8) & 0xffu), (d >> 8) & 0x00ff00ffu);
  return rb | ag << 8;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane.
void blend_row(const std::uint32_t* s, std::uint32_t* d, int w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i most = _mm_set1_epi16(255);
  const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i a = _mm_srli_epi32(src, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    const __m128i opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(opaque) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    auto half = [&](__m128i sh, __m128i dh, __m128i ah) {
      sh = _mm_or_si128(sh, alpha_lanes);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sh, ah), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(dh, _mm_sub_epi16(most, ah)), 8));
    };
    const __m128i low = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero),
                             _mm_unpacklo_epi32(a2, a2));
    const __m128i high = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero),
                              _mm_unpackhi_epi32(a2, a2));
    const __m128i mixed =
        _mm_andnot_si128(_mm_or_si128(clear, opaque), _mm_packus_epi16(low, high));
    const __m128i out =
        _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(clear, dst), _mm_and_si128(opaque, src)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
  }
  for (; x < w; ++x) d[x] = blend_pixel(s[x], d[x]);
}
#else
void blend_row(const std::uint32_t* s, std::uint32_t* d, int w) {
  for (int x = 0; x < w; ++x) d[x] = blend_pixel(s[x], d[x]);
}
#endif

}  // namespace

void blend_argb(const std::uint32_t* source, int source_pitch, std::uint32_t* target,
                int target_pitch, int w, int h) {
  for (int y = 0; y < h; ++y)
    blend_row(row(source, source_pitch, y), row(target, target_pitch, y), w);
}

void copy_argb(const std::uint32_t* source, int source_pitch, std::uint32_t* target,
               int target_pitch, int w, int h) {
  for (int y = 0; y < h; ++y)
    std::copy_n(row(source, source_pitch, y), w, row(target, target_pitch, y));
}

void fill_argb(std::uint32_t* target, int target_pitch, int w, int h, std::uint32_t pixel) {
  for (int y = 0; y < h; ++y) std::fill_n(row(target, target_pitch, y), w, pixel);
}

}  // namespace gq::engine

#include "engine/render/SoftwareBlend.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__clang__)
#include <immintrin.h>
#define KQ_BLEND_AVX2 1
#endif

namespace engine {
namespace {

constexpr uint32_t Div255(uint32_t t) {
    return (t + 1 + (t >> 8)) >> 8;
}

// The loop's shape, fixed per call so that the inner loop does not branch on it.
template <SourceOrder Order, bool Mirrored, bool Tinted>
struct Shape {
    static constexpr SourceOrder kOrder = Order;
    static constexpr bool kMirrored = Mirrored;
    static constexpr bool kTinted = Tinted;
    static constexpr std::ptrdiff_t kStep = Mirrored ? -4 : 4;
};

template <class S>
void BlendPixel(uint8_t* screen, const uint8_t* source, BlendTint tint) {
    uint32_t b = source[0];
    uint32_t g = source[1];
    uint32_t r = source[2];
    uint32_t a = S::kOrder == SourceOrder::Bgrx ? 255 : source[3];
    if constexpr (S::kOrder == SourceOrder::Rgba) {
        r = source[0];
        b = source[2];
    }
    if constexpr (S::kTinted) {
        r = Div255(r * tint.r);
        g = Div255(g * tint.g);
        b = Div255(b * tint.b);
    }
    a = Div255(a * tint.a);
    if (a == 0) {
        return;
    }
    const uint32_t keep = 255 - a;
    screen[0] = static_cast<uint8_t>(Div255(b * a + screen[0] * keep));
    screen[1] = static_cast<uint8_t>(Div255(g * a + screen[1] * keep));
    screen[2] = static_cast<uint8_t>(Div255(r * a + screen[2] * keep));
    screen[3] = static_cast<uint8_t>(Div255(255 * a + screen[3] * keep));
}

#if defined(__SSE2__)

// Eight 16-bit channels (two pixels): source x a + screen x (255 - a) is at most 255 x 255 =
// 65,025, and the division's sum at most 65,280, so nothing needs widening further.
__m128i Div255(__m128i t) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
}

__m128i BlendChannels(__m128i source, __m128i screen, __m128i a) {
    const __m128i full = _mm_set1_epi16(255);
    return Div255(
        _mm_add_epi16(_mm_mullo_epi16(source, a), _mm_mullo_epi16(screen, _mm_sub_epi16(full, a))));
}

// Four source pixels as they land on the screen: BGRA, alpha 255 where the picture has none.
template <class S>
__m128i LoadFour(const uint8_t* source) {
    __m128i pixels;
    if constexpr (S::kMirrored) {
        pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source - 12));
        pixels = _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3));
    } else {
        pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    }
    if constexpr (S::kOrder == SourceOrder::Rgba) {
        // Swap the bytes 0 and 2 of every pixel: 32-bit shifts drop what moves out.
        const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m128i redBlue = _mm_andnot_si128(greenAlpha, pixels);
        pixels =
            _mm_or_si128(_mm_and_si128(pixels, greenAlpha),
                         _mm_or_si128(_mm_slli_epi32(redBlue, 16), _mm_srli_epi32(redBlue, 16)));
    }
    if constexpr (S::kOrder == SourceOrder::Bgrx) {
        pixels = _mm_or_si128(pixels, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    }
    return pixels;
}

// Two pixels of 16-bit channels blended onto two of the screen's.
template <class S>
__m128i BlendTwo(__m128i pixels, __m128i below, __m128i tintLanes, __m128i tintAlpha) {
    // The alpha lanes of the two pixels (lanes 3 and 7).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
    a = Div255(_mm_mullo_epi16(a, tintAlpha));
    if constexpr (S::kTinted) {
        pixels = Div255(_mm_mullo_epi16(pixels, tintLanes));
    }
    // The alpha channel blends a source of 255: a + screen alpha x (255 - a) / 255.
    pixels = _mm_or_si128(_mm_andnot_si128(alphaLanes, pixels), _mm_and_si128(alphaLanes, full));
    return BlendChannels(pixels, below, a);
}

template <class S>
int BlendFours(uint8_t* screen, const uint8_t* source, int width, BlendTint tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i tintAlpha = _mm_set1_epi16(static_cast<short>(tint.a));
    const __m128i tintLanes =
        _mm_set_epi16(255, tint.r, tint.g, tint.b, 255, tint.r, tint.g, tint.b);
    const bool opaqueTint = tint.a == 255 && !S::kTinted;
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = LoadFour<S>(source + x * S::kStep);
        uint8_t* to = screen + static_cast<std::ptrdiff_t>(x) * 4;
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        if constexpr (S::kOrder == SourceOrder::Bgrx && !S::kTinted) {
            // Opaque art at a constant alpha (a background fading): one alpha for every pixel,
            // and the loaded alpha bytes are already 255.
            const __m128i low = BlendChannels(_mm_unpacklo_epi8(pixels, zero),
                                              _mm_unpacklo_epi8(below, zero), tintAlpha);
            const __m128i high = BlendChannels(_mm_unpackhi_epi8(pixels, zero),
                                               _mm_unpackhi_epi8(below, zero), tintAlpha);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(low, high));
            continue;
        }
        // Runs of transparent pixels (the empty middle of a frame, around a character or a
        // glyph) are skipped, runs of opaque ones at full alpha copied.
        const __m128i alphas = _mm_and_si128(pixels, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) {
            continue;
        }
        if (opaqueTint && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), pixels);
            continue;
        }
        const __m128i low = BlendTwo<S>(_mm_unpacklo_epi8(pixels, zero),
                                        _mm_unpacklo_epi8(below, zero), tintLanes, tintAlpha);
        const __m128i high = BlendTwo<S>(_mm_unpackhi_epi8(pixels, zero),
                                         _mm_unpackhi_epi8(below, zero), tintLanes, tintAlpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(low, high));
    }
    return x;
}

#endif

#if defined(KQ_BLEND_AVX2)

// The same loop eight pixels at a time on processors with AVX2 (nearly every x86-64 one since
// 2013), chosen at run time: the blend is the software renderer's hottest loop, and twice the
// width halves its cost. The 256-bit unpacks, shuffles and packs work within each 128-bit half,
// so every step is the four-pixel loop's, done on two halves side by side.
#define KQ_AVX2 __attribute__((target("avx2")))

KQ_AVX2 inline __m256i Div255x8(__m256i t) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, one), _mm256_srli_epi16(t, 8)),
                             8);
}

KQ_AVX2 inline __m256i BlendChannelsx8(__m256i source, __m256i screen, __m256i a) {
    const __m256i full = _mm256_set1_epi16(255);
    return Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(source, a),
                                     _mm256_mullo_epi16(screen, _mm256_sub_epi16(full, a))));
}

template <class S>
KQ_AVX2 inline __m256i LoadEight(const uint8_t* source) {
    __m256i pixels;
    if constexpr (S::kMirrored) {
        pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source - 28));
        pixels = _mm256_permutevar8x32_epi32(pixels, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    } else {
        pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
    }
    if constexpr (S::kOrder == SourceOrder::Rgba) {
        const __m256i greenAlpha = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m256i redBlue = _mm256_andnot_si256(greenAlpha, pixels);
        pixels = _mm256_or_si256(
            _mm256_and_si256(pixels, greenAlpha),
            _mm256_or_si256(_mm256_slli_epi32(redBlue, 16), _mm256_srli_epi32(redBlue, 16)));
    }
    if constexpr (S::kOrder == SourceOrder::Bgrx) {
        pixels = _mm256_or_si256(pixels, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    }
    return pixels;
}

template <class S>
KQ_AVX2 inline __m256i BlendFourx8(__m256i pixels, __m256i below, __m256i tintLanes,
                                   __m256i tintAlpha) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xFF), 0xFF);
    a = Div255x8(_mm256_mullo_epi16(a, tintAlpha));
    if constexpr (S::kTinted) {
        pixels = Div255x8(_mm256_mullo_epi16(pixels, tintLanes));
    }
    pixels = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, pixels),
                             _mm256_and_si256(alphaLanes, full));
    return BlendChannelsx8(pixels, below, a);
}

template <class S>
KQ_AVX2 int BlendEights(uint8_t* screen, const uint8_t* source, int width, BlendTint tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i tintAlpha = _mm256_set1_epi16(static_cast<short>(tint.a));
    const __m256i tintLanes =
        _mm256_set_epi16(255, tint.r, tint.g, tint.b, 255, tint.r, tint.g, tint.b, 255, tint.r,
                         tint.g, tint.b, 255, tint.r, tint.g, tint.b);
    const bool opaqueTint = tint.a == 255 && !S::kTinted;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = LoadEight<S>(source + x * S::kStep);
        uint8_t* to = screen + static_cast<std::ptrdiff_t>(x) * 4;
        const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        if constexpr (S::kOrder == SourceOrder::Bgrx && !S::kTinted) {
            const __m256i low = BlendChannelsx8(_mm256_unpacklo_epi8(pixels, zero),
                                                _mm256_unpacklo_epi8(below, zero), tintAlpha);
            const __m256i high = BlendChannelsx8(_mm256_unpackhi_epi8(pixels, zero),
                                                 _mm256_unpackhi_epi8(below, zero), tintAlpha);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_packus_epi16(low, high));
            continue;
        }
        const __m256i alphas = _mm256_and_si256(pixels, alphaBytes);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) {
            continue;
        }
        if (opaqueTint && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), pixels);
            continue;
        }
        const __m256i low = BlendFourx8<S>(_mm256_unpacklo_epi8(pixels, zero),
                                           _mm256_unpacklo_epi8(below, zero), tintLanes, tintAlpha);
        const __m256i high =
            BlendFourx8<S>(_mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi8(below, zero),
                           tintLanes, tintAlpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_packus_epi16(low, high));
    }
    return x;
}

bool g_wideAllowed = true;

bool UsesAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_wideAllowed;
}

#endif

template <class S>
void BlendRows(uint8_t* screen, int screenPitch, const BlendSource& source, int width, int height,
               BlendTint tint) {
#if defined(KQ_BLEND_AVX2)
    const bool avx2 = UsesAvx2();
#endif
    for (int y = 0; y < height; ++y) {
        uint8_t* to = screen + static_cast<std::ptrdiff_t>(y) * screenPitch;
        const uint8_t* from = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
        int x = 0;
#if defined(KQ_BLEND_AVX2)
        if (avx2) {
            x = BlendEights<S>(to, from, width, tint);
        }
#endif
#if defined(__SSE2__)
        x += BlendFours<S>(to + static_cast<std::ptrdiff_t>(x) * 4, from + x * S::kStep, width - x,
                           tint);
#endif
        for (; x < width; ++x) {
            BlendPixel<S>(to + static_cast<std::ptrdiff_t>(x) * 4, from + x * S::kStep, tint);
        }
    }
}

template <SourceOrder Order, bool Mirrored>
void BlendRowsTintedOrNot(uint8_t* screen, int screenPitch, const BlendSource& source, int width,
                          int height, BlendTint tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        BlendRows<Shape<Order, Mirrored, false>>(screen, screenPitch, source, width, height, tint);
    } else {
        BlendRows<Shape<Order, Mirrored, true>>(screen, screenPitch, source, width, height, tint);
    }
}

template <SourceOrder Order>
void BlendRowsIn(uint8_t* screen, int screenPitch, const BlendSource& source, int width, int height,
                 BlendTint tint) {
    if (source.mirrored) {
        BlendRowsTintedOrNot<Order, true>(screen, screenPitch, source, width, height, tint);
    } else {
        BlendRowsTintedOrNot<Order, false>(screen, screenPitch, source, width, height, tint);
    }
}

}  // namespace

void AllowWideBlend(bool allow) {
#if defined(KQ_BLEND_AVX2)
    g_wideAllowed = allow;
#else
    (void)allow;
#endif
}

void BlendOver(uint8_t* screen, int screenPitch, const BlendSource& source, int width, int height,
               BlendTint tint) {
    if (!screen || !source.pixels || width <= 0 || height <= 0 || tint.a == 0) {
        return;
    }
    switch (source.order) {
        case SourceOrder::Rgba:
            BlendRowsIn<SourceOrder::Rgba>(screen, screenPitch, source, width, height, tint);
            break;
        case SourceOrder::Bgra:
            BlendRowsIn<SourceOrder::Bgra>(screen, screenPitch, source, width, height, tint);
            break;
        case SourceOrder::Bgrx:
            BlendRowsIn<SourceOrder::Bgrx>(screen, screenPitch, source, width, height, tint);
            break;
    }
}

}  // namespace engine

#include "engine/render/SoftwareBlend.h"

#include <SDL2/SDL.h>
#include <immintrin.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Pixel = std::uint32_t;

// x / 255 for 0 <= x <= 255 * 255, without a division, so that the loops vectorise.
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Untinted: SDL's per-pixel alpha blitter, which rounds down by shifting and copies opaque
// pixels as they are.
[[gnu::always_inline]] inline void BlendRow(const Pixel* src, Pixel* dst, int n) {
    for (int i = 0; i < n; ++i) {
        const Pixel s = src[i], d = dst[i];
        const int a = static_cast<int>(s >> 24);
        const int sR = static_cast<int>(s & 255), sG = static_cast<int>((s >> 8) & 255),
                  sB = static_cast<int>((s >> 16) & 255);
        const int dA = static_cast<int>(d >> 24), dR = static_cast<int>((d >> 16) & 255),
                  dG = static_cast<int>((d >> 8) & 255), dB = static_cast<int>(d & 255);
        const int R = (((sR - dR) * a) >> 8) + dR;
        const int G = (((sG - dG) * a) >> 8) + dG;
        const int B = (((sB - dB) * a) >> 8) + dB;
        const int A = a + ((dA * (255 - a)) >> 8);
        const Pixel blended = static_cast<Pixel>(A << 24 | R << 16 | G << 8 | B);
        const Pixel opaque = 0xff000000u | static_cast<Pixel>(sR << 16 | sG << 8 | sB);
        dst[i] = a == 0 ? d : a == 255 ? opaque : blended;
    }
}

// Tinted: SDL's generic blitter, which modulates, premultiplies and divides by 255.
[[gnu::always_inline]] inline void BlendRowTinted(const Pixel* src, Pixel* dst, int n, unsigned mR, unsigned mG,
                                                  unsigned mB, unsigned mA) {
    for (int i = 0; i < n; ++i) {
        const Pixel s = src[i], d = dst[i];
        const unsigned sA = Div255((s >> 24) * mA);
        // Premultiplied unless opaque: x * 255 / 255 is x, so opaque needs no case of its own.
        const unsigned sR = Div255(Div255((s & 255) * mR) * sA), sG = Div255(Div255(((s >> 8) & 255) * mG) * sA),
                       sB = Div255(Div255(((s >> 16) & 255) * mB) * sA);
        const unsigned keep = 255 - sA;
        const unsigned R = sR + Div255(keep * ((d >> 16) & 255)), G = sG + Div255(keep * ((d >> 8) & 255)),
                       B = sB + Div255(keep * (d & 255)), A = sA + Div255(keep * (d >> 24));
        dst[i] = A << 24 | R << 16 | G << 8 | B;
    }
}

// Each loop compiled twice, for AVX2 (eight pixels a step) and for any x86-64, and picked once by
// asking the processor. Not by an ifunc resolver: that runs before the sanitizers' runtimes are up.
struct Rows {
    void (*blend)(const Pixel*, Pixel*, int);
    void (*tinted)(const Pixel*, Pixel*, int, unsigned, unsigned, unsigned, unsigned);
};

// The AVX2 loops work on 16-bit channels, sixteen to a register, where the compiler's own
// vectorising of the loops above keeps 32-bit lanes; the results are the same to the bit.
// x / 255 as Div255 does it; every x here is at most 255 * 255, so nothing leaves 16 bits.
[[gnu::target("avx2")]] inline __m256i Div255x16(__m256i x) {
    const __m256i t = _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8));
    return _mm256_srli_epi16(t, 8);
}

// The picture's R,G,B,A bytes in the frame's order, B,G,R,A.
[[gnu::target("avx2")]] inline __m256i ToFrameOrder(__m256i s) {
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5,
                                          4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    return _mm256_shuffle_epi8(s, swap);
}

// Each pixel's alpha word (16-bit channels, four to a pixel) in all four of its channels.
[[gnu::target("avx2")]] inline __m256i SpreadAlpha(__m256i c) {
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6,
                                            7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(c, spread);
}

// dR + ((sR - dR) * a >> 8), rounded down, equals (sR * a + dR * (256 - a)) >> 8, whose terms are
// never negative and whose sum stays below 65536.
[[gnu::target("avx2")]] inline __m256i MixHalf(__m256i s, __m256i d) {
    const __m256i a = SpreadAlpha(s);
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                         _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), a)));
    return _mm256_srli_epi16(sum, 8);
}

[[gnu::target("avx2")]] void BlendRowAvx2(const Pixel* src, Pixel* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = ToFrameOrder(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i colour = _mm256_packus_epi16(MixHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                                   MixHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        // A = a + (dA * (255 - a) >> 8); the product fits the low half of each 32-bit lane.
        const __m256i dA = _mm256_srli_epi32(d, 24);
        const __m256i alpha = _mm256_add_epi32(
            a, _mm256_srli_epi32(_mm256_mullo_epi16(dA, _mm256_sub_epi32(_mm256_set1_epi32(255), a)), 8));
        __m256i blended = _mm256_or_si256(_mm256_andnot_si256(alphaByte, colour), _mm256_slli_epi32(alpha, 24));
        blended = _mm256_blendv_epi8(blended, s, opaque);
        blended = _mm256_blendv_epi8(blended, d, clear);
        _mm256_storeu_si256(out, blended);
    }
    BlendRow(src + i, dst + i, n - i);
}

// One half of eight pixels in 16-bit channels: sA = a * mA / 255, each colour c * m / 255 * sA / 255
// (the alpha channel's second factor is 255, which leaves sA), plus the frame's share.
[[gnu::target("avx2")]] inline __m256i TintHalf(__m256i s, __m256i d, __m256i tint) {
    const __m256i modulated = Div255x16(_mm256_mullo_epi16(s, tint));
    const __m256i sA = SpreadAlpha(modulated);
    const __m256i factor = _mm256_blend_epi16(sA, _mm256_set1_epi16(255), 0x88);
    const __m256i own = Div255x16(_mm256_mullo_epi16(modulated, factor));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), sA);
    return _mm256_add_epi16(own, Div255x16(_mm256_mullo_epi16(keep, d)));
}

[[gnu::target("avx2")]] void BlendRowTintedAvx2(const Pixel* src, Pixel* dst, int n, unsigned mR, unsigned mG,
                                                unsigned mB, unsigned mA) {
    const __m256i zero = _mm256_setzero_si256();
    const auto b = static_cast<short>(mB), g = static_cast<short>(mG), r = static_cast<short>(mR),
               a = static_cast<short>(mA);
    const __m256i tint = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = ToFrameOrder(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        _mm256_storeu_si256(out, _mm256_packus_epi16(
                                     TintHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint),
                                     TintHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint)));
    }
    BlendRowTinted(src + i, dst + i, n - i, mR, mG, mB, mA);
}
void BlendRowAny(const Pixel* src, Pixel* dst, int n) {
    BlendRow(src, dst, n);
}
void BlendRowTintedAny(const Pixel* src, Pixel* dst, int n, unsigned mR, unsigned mG, unsigned mB, unsigned mA) {
    BlendRowTinted(src, dst, n, mR, mG, mB, mA);
}

const Rows& PickRows() {
    static const Rows rows = __builtin_cpu_supports("avx2") ? Rows{BlendRowAvx2, BlendRowTintedAvx2}
                                                            : Rows{BlendRowAny, BlendRowTintedAny};
    return rows;
}

bool CheckAgainstSdl() {
    // Every alpha against every colour, over backgrounds of every colour and alpha.
    constexpr int W = 256, H = 256;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = src && sdl && ours;
    struct Tint {
        Uint8 r, g, b, a;
    };
    const Tint tints[] = {{255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {90, 200, 255, 77}};
    for (const Tint& t : tints) {
        if (!same) break;
        auto* s = static_cast<Pixel*>(src->pixels);
        auto* d = static_cast<Pixel*>(sdl->pixels);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Pixel c = static_cast<Pixel>(x), e = static_cast<Pixel>(y);
                s[y * W + x] = static_cast<Pixel>(y) << 24 | ((c * 7) & 255) << 16 | ((c * 13 + 5) & 255) << 8 | c;
                d[y * W + x] = ((e * 3 + x) & 255) << 24 | ((e + x * 5) & 255) << 16 | ((e * 11) & 255) << 8 |
                               ((e * 5 + x) & 255);
            }
        std::copy(d, d + W * H, static_cast<Pixel*>(ours->pixels));
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
        SDL_SetSurfaceAlphaMod(src, t.a);
        SDL_BlitSurface(src, nullptr, sdl, nullptr);
        SoftwareBlend::Blend(*src, {0, 0, W, H}, *ours, 0, 0, {0, 0, W, H}, t.r, t.g, t.b, t.a);
        for (int y = 0; y < H && same; ++y)
            same = std::equal(static_cast<const Pixel*>(sdl->pixels) + y * W,
                              static_cast<const Pixel*>(sdl->pixels) + (y + 1) * W,
                              static_cast<const Pixel*>(ours->pixels) + y * W);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
    return same;
}

}  // namespace

bool SoftwareBlend::Handles(const SDL_Surface& source, const SDL_Surface& frame) {
    return source.format->format == SDL_PIXELFORMAT_ABGR8888 && frame.format->format == SDL_PIXELFORMAT_ARGB8888;
}

bool SoftwareBlend::Matches() {
    static const bool matches = CheckAgainstSdl();
    return matches;
}

void SoftwareBlend::Blend(const SDL_Surface& source, const SDL_Rect& area, SDL_Surface& frame, int x, int y,
                          const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    const int x1 = std::min({x + area.w, clip.x + clip.w, frame.w});
    const int y1 = std::min({y + area.h, clip.y + clip.h, frame.h});
    if (x1 <= x0 || y1 <= y0) return;
    const bool tinted = (r & g & b & a) != 255;
    const Rows& rows = PickRows();
    for (int row = y0; row < y1; ++row) {
        const auto* in = reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(source.pixels) +
                                                        static_cast<std::ptrdiff_t>(area.y + row - y) * source.pitch) +
                         (area.x + x0 - x);
        auto* out =
            reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(row) * frame.pitch) +
            x0;
        if (tinted)
            rows.tinted(in, out, x1 - x0, r, g, b, a);
        else
            rows.blend(in, out, x1 - x0);
    }
}

}  // namespace engine

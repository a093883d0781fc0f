#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plimo {

// The first position at or after `from` whose byte is one of Bytes, or text.size(). The
// scanners look for a few bytes in long runs of ordinary text; sixteen bytes at a time this
// is several times faster than a table look-up per byte.
template <char... Bytes> std::size_t FindAnyOf(std::string_view text, std::size_t from) {
    const char* s = text.data();
    const std::size_t end = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hits = (_mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)) | ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    static constexpr std::array<bool, 256> kWanted = [] {
        std::array<bool, 256> t{};
        ((t[static_cast<unsigned char>(Bytes)] = true), ...);
        return t;
    }();
    while (i < end && !kWanted[static_cast<unsigned char>(s[i])])
        ++i;
    return i;
}

// The first position at or after `from` whose byte is blank (a space or a control
// character, as IsBlank has it), or text.size().
inline std::size_t FindBlank(std::string_view text, std::size_t from) {
    const char* s = text.data();
    const std::size_t end = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    for (; i + 16 <= end; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // A byte is at most a space where the smaller of it and a space is itself.
        const __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(block, space), block);
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    while (i<end&& static_cast<unsigned char>(s[i])> ' ')
        ++i;
    return i;
}

} // namespace plimo

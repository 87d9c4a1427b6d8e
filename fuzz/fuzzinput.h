#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property every input must keep; a broken one ends the run as a crash, with the input kept.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace zarvela::fuzz {

/// The text of a fuzz input: UTF-16 units as they are, lone surrogates included, when the input
/// starts with the little-endian byte order mark FF FE; UTF-8 otherwise, so that seeds can be
/// written by hand.
inline QString textOf(const uint8_t *data, size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        QString text;
        text.reserve(qsizetype((size - 2) / 2));
        for (size_t i = 2; i + 1 < size; i += 2)
            text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace zarvela::fuzz

// The colour texts of the dialogs: "#RRGGBB" read pair by pair, and colour numbers written back;
// a page's colour texts read as the engine reads them.

#include "app/colors.h"
#include "fuzz/fuzzinput.h"

#include <QColor>

#include <cstring>

using namespace zarvela;

namespace {

// Takes exactly seven units with capital digits only, so it also proves that colorToHtml writes
// capitals; the caller that allows small letters raises the text first.
bool isUpperHexText(const QString &text)
{
    if (text.size() != 7 || text[0] != u'#')
        return false;
    for (qsizetype k = 1; k < 7; ++k) {
        const QChar c = text[k];
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'F'))
            return false;
    }
    return true;
}

// A pair as the conversion reads it: two hexadecimal digits, else 0.
int pairOf(const QString &text, qsizetype at)
{
    bool ok = false;
    const QString pair = text.mid(at, 2);
    // toInt alone would take a sign or leading space, reading "+5" as 5; here such a pair counts
    // as 0.
    const int value = pair.size() == 2 && !pair[0].isSpace() && pair[0] != u'+' && pair[0] != u'-'
                          ? pair.toInt(&ok, 16)
                          : 0;
    return ok ? value : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const qint32 number = Colors::htmlColorToColorNumber(text);
    FUZZ_CHECK(number >= 0 && number <= 0xFFFFFF);
    // Text of the plain form is read exactly.
    if (text.size() >= 7 && isUpperHexText(text.left(7).toUpper()))
        FUZZ_CHECK(number == (pairOf(text, 1) | pairOf(text, 3) << 8 | pairOf(text, 5) << 16));
    FUZZ_CHECK(Colors::htmlColorToColorNumber(Colors::colorToHtml(number)) == number);

    // A page's colour text sets a colour unless it is empty or "transparent"; a colour the
    // dialogs write reads back as itself.
    const std::optional<qint32> page = Colors::pageColorNumber(text);
    FUZZ_CHECK(page.has_value() || text.isEmpty() || text.contains(u't', Qt::CaseInsensitive));
    FUZZ_CHECK(!page || (*page >= 0 && *page <= 0xFFFFFF));
    FUZZ_CHECK(Colors::pageColorNumber(Colors::colorToHtml(number)) == number);

    for (QChar c : text) {
        const std::optional<quint8> digit = Colors::hexDigitValue(c);
        if (c >= u'0' && c <= u'9')
            FUZZ_CHECK(digit && *digit == c.unicode() - u'0');
        else if (c.toUpper() >= u'A' && c.toUpper() <= u'F')
            FUZZ_CHECK(digit && *digit == c.toUpper().unicode() - u'A' + 10);
    }

    if (size >= 4) {
        qint32 color;
        std::memcpy(&color, data, sizeof color);
        const QString html = Colors::colorToHtml(color);
        FUZZ_CHECK(isUpperHexText(html));
        FUZZ_CHECK(Colors::htmlColorToColorNumber(html) == (color & 0xFFFFFF));
        FUZZ_CHECK(Colors::colorNumber(Colors::fromColorNumber(color)) == (color & 0xFFFFFF));
    }
    return 0;
}

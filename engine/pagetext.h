#pragma once

#include <algorithm>

#include <QString>
#include <QVariant>

namespace zarvela {

/// Text the user brings into the page (a field, an address, a replacement), without the
/// control characters that do harm there: a NUL makes the saved file read as binary, the
/// others are not text of a page. Tabs and line breaks stay.
inline bool isHarmfulInPage(QChar ch)
{
    return ch.category() == QChar::Other_Control && ch != u'\t' && ch != u'\n' && ch != u'\r';
}

inline QString pageText(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), isHarmfulInPage))
        return text;
    QString clean;
    clean.reserve(text.size());
    for (const QChar ch : text) {
        if (!isHarmfulInPage(ch))
            clean += ch;
    }
    return clean;
}

/// pageText() of a value that is text; any other value as it is.
inline QVariant pageValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? QVariant(pageText(value.toString())) : value;
}

} // namespace zarvela

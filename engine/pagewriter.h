#pragma once

#include "app/result.h"
#include "engine/serializedpage.h"

#include <QByteArray>
#include <QString>

namespace zarvela {

/// Turns a serialized page into the bytes of its file and writes them safely.
class PageWriter
{
public:
    /// The page's text: its doctype, then its markup, with a charset declaration of
    /// `charset` added to the head when the page has none, or put right when it names another.
    static QString pageText(const SerializedPage &page, const QString &charset);

    /// The text in `charset`; a character the encoding cannot hold becomes a numeric
    /// character reference. An encoding the program cannot write falls back to UTF-8, and
    /// `usedCharset` says which one was used.
    static QByteArray encode(const QString &text, const QString &charset, QString *usedCharset);

    /// Writes `bytes` through a temporary file renamed into place: a failed write leaves the
    /// file as it was.
    static Status write(const QString &path, const QByteArray &bytes);

    /// pageText, encode and write in one; `usedCharset` tells the encoding written.
    static Status save(const SerializedPage &page, const QString &charset, const QString &path,
                       QString *usedCharset = nullptr);
};

} // namespace zarvela

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvela {

/// The Spanish texts of the markup library's messages, by the message's name
/// (tidyErrorCodeAsKey), with %1, %2 … where the message's arguments go.
class FindingTexts
{
public:
    /// The Spanish form of the message `key`, or none when we have no text for it.
    static std::optional<QString> spanishFormat(const QByteArray &key);
    /// `format` with its %1 … %9 replaced by `arguments`, in one pass.
    static QString fill(const QString &format, const QStringList &arguments);
    /// The library's own English `text`, marked as such.
    static QString inEnglish(const QString &text);
};

} // namespace zarvela

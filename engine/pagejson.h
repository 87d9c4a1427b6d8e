#pragma once

#include <QString>
#include <QVariant>

namespace zarvela {

/// The one JSON writer for what crosses to the page: requests, their arguments, plans and
/// whole pages of markup alike. Written as script text, it is read back as the same UTF-16
/// text: every surrogate, paired or lone, crosses as a \uXXXX escape (the page's text is
/// handed over as UTF-8, where a lone one would become replacement characters), and so do the
/// control characters and the two line separators.
namespace PageJson {

/// `text` as a JSON string at the end of `out`, in one pass (a page's markup is tens of MB).
void appendString(QString &out, const QString &text);
/// Any value: null, text, true or false, numbers (a number that is not finite as null),
/// lists and maps of them.
void appendValue(QString &out, const QVariant &value);
QString value(const QVariant &value);

} // namespace PageJson

} // namespace zarvela

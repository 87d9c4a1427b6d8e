#pragma once

#include "pagecheck/pagefinding.h"

#include <QByteArrayList>
#include <QString>

namespace zarvela {

/// Checks a page's markup for markup errors and accessibility problems with the markup
/// library, offline, and gives the findings in Spanish. It keeps no state: any thread may run
/// checks side by side.
class PageChecker
{
public:
    static constexpr int MinimumLevel = 1;
    static constexpr int MaximumLevel = 3;

    /// Checks `markup` (the page from its <html> tag on, as the source view shows it) at
    /// accessibility level `level` (1–3). `doctype`, when the page has one, is checked before
    /// it without counting as a line of it.
    static PageCheckResult check(const QString &markup, int level, const QString &doctype = {});

    /// The names of every report and accessibility message the library can give.
    static QByteArrayList messageKeys();
};

} // namespace zarvela

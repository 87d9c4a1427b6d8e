/*
 * Puts the result of a check into Spanish words for display, counting the findings afresh on each
 * call.
 */
#include "pagecheck/pagefinding.h"

namespace zarvela {

// The last kind is returned after the switch, so that every path gives a text.
QString PageFinding::kindText() const
{
    switch (kind) {
    case Kind::Error:
        return QStringLiteral("Error");
    case Kind::Warning:
        return QStringLiteral("Advertencia");
    case Kind::Accessibility:
        break;
    }
    return QStringLiteral("Accesibilidad");
}

int PageCheckResult::count(PageFinding::Kind kind) const
{
    int total = 0;
    for (const PageFinding &finding : findings)
        total += finding.kind == kind ? 1 : 0;
    return total;
}

QString PageCheckResult::countsText() const
{
    const int errors = count(PageFinding::Kind::Error);
    const int warnings = count(PageFinding::Kind::Warning);
    const int access = count(PageFinding::Kind::Accessibility);
    // Only exactly 1 takes the singular: with no findings it reads "0 errores, 0 advertencias, 0
    // de accesibilidad".
    return QStringLiteral("%1 %2, %3 %4, %5 de accesibilidad")
        .arg(errors)
        .arg(errors == 1 ? QStringLiteral("error") : QStringLiteral("errores"))
        .arg(warnings)
        .arg(warnings == 1 ? QStringLiteral("advertencia") : QStringLiteral("advertencias"))
        .arg(access);
}

} // namespace zarvela

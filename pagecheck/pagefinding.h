#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace zarvela {

/// One thing the check found in the page's markup.
struct PageFinding
{
    enum class Kind { Error, Warning, Accessibility };

    Kind kind = Kind::Warning;
    /// 1-based, in the checked markup; 0 when the finding is about no place in it.
    int line = 0;
    int column = 0;
    /// The library's message code and its name ("IMG_MISSING_ALT").
    uint code = 0;
    QByteArray key;
    /// In Spanish, or the library's English text marked "[en inglés]".
    QString text;
    /// The start tag of the element the finding names, as the markup has it (shortened when
    /// long); empty when it names none.
    QString startTag;
    /// That element's tag name in lower case, and how many start tags of that name come before
    /// it in the markup: where to find it among the page's elements of that name.
    QString tagName;
    int tagIndex = -1;
    /// What the source view selects for it: the named start tag, else the rest of the line
    /// from the finding on. The line counts from 1; the column and length are in UTF-16 units,
    /// the column from 0. No line: nothing to select.
    int selectionLine = 0;
    int selectionColumn = 0;
    int selectionLength = 0;

    /// "Error", "Advertencia" or "Accesibilidad".
    QString kindText() const;
};

/// What checking a page gave.
struct PageCheckResult
{
    QList<PageFinding> findings;
    /// Set when the markup could not be read at all: why, in Spanish.
    QString failure;

    int count(PageFinding::Kind kind) const;
    /// "3 errores, 5 advertencias, 2 de accesibilidad".
    QString countsText() const;
};

} // namespace zarvela

Q_DECLARE_METATYPE(zarvela::PageCheckResult)

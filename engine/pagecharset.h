#pragma once

#include <QString>
#include <QStringView>

namespace zarvela {

/// How a page names its encoding, read the way the engine reads it.
namespace PageCharset {

/// The encoding a label stands for, as the engine reads it, in lower case: several labels
/// name one encoding ("latin1" and "us-ascii" are read as windows-1252, "gb2312" as gbk). A
/// label the engine does not know comes back trimmed and in lower case.
QString encodingOfLabel(QStringView label);

/// Where a page's markup declares its encoding, as positions in the markup.
struct Declaration
{
    /// The encoding label, [labelStart, labelEnd); -1 when the head declares none.
    qsizetype labelStart = -1;
    qsizetype labelEnd = -1;
    /// Just after the head's start tag; -1 when the markup has no head start tag.
    qsizetype headContentStart = -1;

    bool found() const { return labelStart >= 0; }
};

/// The first declaration in the head of `html`: a `meta` element's `charset` attribute, or the
/// charset in the `content` of a `meta` whose `http-equiv` is "content-type". Comments, the
/// text of scripts, styles and the title, and other attributes' values declare nothing; the
/// search ends with the head.
Declaration findDeclaration(QStringView html);

/// The label an XML declaration at the start of `text` gives in its `encoding`, with its
/// position; an empty view when there is none.
QStringView xmlDeclarationLabel(QStringView text);

} // namespace PageCharset
} // namespace zarvela

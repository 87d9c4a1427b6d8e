#pragma once

#include <QString>
#include <QStringList>

namespace zarvela {

/// The page as the markup of one document: what gets saved.
struct SerializedPage
{
    QString doctype;
    QString html;
    QString charset;
    /// What stands in the file before the document element, in order, each as its markup:
    /// the doctype, comments, an XML declaration. Empty: only `doctype`, when there is one.
    QStringList before = {};
    /// What stands after the document element, in order, each as its markup: comments, and
    /// the white space between them when the file had any. Written one after the other.
    QStringList after = {};
};

} // namespace zarvela

#pragma once

#include <QString>

namespace zarvela {

/// The page as the markup of one document: what gets saved.
struct SerializedPage
{
    QString doctype;
    QString html;
    QString charset;
};

} // namespace zarvela

#pragma once

#include "app/result.h"

#include <QString>

namespace zarvela {

/// Whether a file can become the page on screen: it is there, it is a file the program can
/// read, and it holds an HTML page (an empty file is a new page).
class PageFile
{
public:
    /// The Spanish reason a file cannot be opened as a page, naming it; success otherwise.
    static Status checkOpenable(const QString &path);
};

} // namespace zarvela

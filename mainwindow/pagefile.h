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
    /// Only a regular file (after following links) is a page: a pipe or a device is refused
    /// without being opened, since reading one may wait for ever or never end.
    static Status checkOpenable(const QString &path);
};

} // namespace zarvela

#pragma once

#include "app/result.h"

#include <QString>

class QFile;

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

    /// Opens `path` in `file` for reading when it is a regular file, without waiting on it:
    /// a pipe put in its place between a look and the open is not waited on. False when it
    /// is not a regular file or cannot be read.
    static bool openRegular(QFile &file, const QString &path);
};

} // namespace zarvela

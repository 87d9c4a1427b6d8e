#pragma once

#include <QString>

class QFile;

namespace zarvela {

/// Reading the files the user names, which may be anything a path can name.
class RegularFile
{
public:
    /// Opens `path` in `file` for reading when it is a regular file (after following links),
    /// without waiting on it: a pipe or a device is not opened, and one put in its place
    /// between the look and the open is not waited on. False when it is not a regular file
    /// or cannot be read.
    static bool open(QFile &file, const QString &path);
};

} // namespace zarvela

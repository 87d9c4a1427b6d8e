#pragma once

#include <QString>

namespace zarvela {

/// Why a file could not be written, told in Spanish: what stands in the way (a folder in its
/// place, a missing folder, a file where a folder should be, a read-only file or folder), or
/// else what the system reported (no permission, a read-only disk, a full disk).
class FileFailure
{
public:
    /// `systemError` is the errno of the failed call, 0 when unknown.
    static QString writeReason(const QString &path, int systemError);
    /// Whether the file is there and marked read-only: it must not be written over.
    static bool isReadOnlyFile(const QString &path);
};

} // namespace zarvela

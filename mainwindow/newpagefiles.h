#pragma once

#include "app/result.h"

#include <QString>

namespace zarvela {

/// A numbered new page: "Pagina_Nueva_" + n, an empty file in the program folder.
struct NewPage
{
    int number = 0;
    QString name; ///< "Pagina_Nueva_7"
    QString path; ///< the folder's "Pagina_Nueva_7.html"
};

/// The numbered new-page files of a folder.
class NewPageFiles
{
public:
    static constexpr int HighestNumber = 32767;

    /// Deletes the empty new-page files of `folder`, then creates the empty file of the
    /// lowest free number. Fails, creating nothing, when every number is taken or the file
    /// cannot be made.
    static Result<NewPage> create(const QString &folder);

    static QString fileName(int number);
};

} // namespace zarvela

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zarvela {

/// What the object dialogs share beside the drop-down list and the spinner.
namespace ObjectFields {

/// The file address of a chosen local file, "file:///home/ana/a.gif" for "/home/ana/a.gif";
/// characters an address cannot hold as they are (a "#", a "?") are escaped. Empty for an
/// empty path.
QString fileAddress(const QString &path);

} // namespace ObjectFields
} // namespace zarvela

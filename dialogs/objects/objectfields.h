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

/// The whole number the engine reads from the text of an integer attribute, as text: the
/// digits the text starts with, after spaces and a sign ("1.5" reads 1, " +7px" 7).
/// `unreadable` when the text does not start with a number, where the engine reads the
/// element's own value instead.
QString integerText(const QString &attribute, const QString &unreadable);

} // namespace ObjectFields
} // namespace zarvela

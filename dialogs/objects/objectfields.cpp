#include "dialogs/objects/objectfields.h"

#include "controls/flatbutton.h"
#include "dialogs/spinnerfield.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

namespace zarvela::ObjectFields {

QString fileAddress(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QUrl::fromLocalFile(path).toString();
}

QString integerText(const QString &attribute, const QString &unreadable)
{
    // What the page script's integer members take: spaces, a sign, then at least one digit.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?[0-9])"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!number.match(attribute).hasMatch())
        return unreadable;
    return QString::number(SpinnerField::leadingNumber(attribute));
}


} // namespace zarvela::ObjectFields

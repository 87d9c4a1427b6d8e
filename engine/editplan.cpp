#include "engine/editplan.h"

namespace zarvela {

EditPlan::EditPlan(const QString &insertCommand, const QVariant &commandValue)
    : m_command(insertCommand)
    , m_value(commandValue)
{
}

void EditPlan::setMember(const QString &member, const QVariant &value, int target)
{
    m_steps.append(QVariantMap{{QStringLiteral("op"), QStringLiteral("set")},
                               {QStringLiteral("target"), target},
                               {QStringLiteral("name"), member},
                               {QStringLiteral("value"), value}});
}

int EditPlan::createChild(const QString &tag, int parent)
{
    m_steps.append(QVariantMap{{QStringLiteral("op"), QStringLiteral("create")},
                               {QStringLiteral("target"), parent},
                               {QStringLiteral("tag"), tag}});
    return m_targets++;
}

QVariantMap EditPlan::toVariant() const
{
    return {{QStringLiteral("command"), m_command},
            {QStringLiteral("value"), m_value},
            {QStringLiteral("steps"), m_steps}};
}

} // namespace zarvela

#include "engine/editplan.h"

namespace zarvela {

EditPlan::EditPlan(const QString &insertCommand, const QVariant &commandValue)
    : m_command(insertCommand)
    , m_value(commandValue)
{
}

int EditPlan::existing(const Element &element)
{
    m_existing.append(element.id());
    m_steps.append(QVariantMap{{QStringLiteral("op"), QStringLiteral("existing")},
                               {QStringLiteral("target"), m_targets},
                               {QStringLiteral("element"), element.id()}});
    return m_targets++;
}

void EditPlan::setMember(const QString &member, const QVariant &value, int target)
{
    m_steps.append(QVariantMap{{QStringLiteral("op"), QStringLiteral("set")},
                               {QStringLiteral("target"), target},
                               {QStringLiteral("name"), member},
                               {QStringLiteral("value"), value}});
}

int EditPlan::createChild(const QString &tag, int parent, int before)
{
    QVariantMap step{{QStringLiteral("op"), QStringLiteral("create")},
                     {QStringLiteral("target"), parent},
                     {QStringLiteral("tag"), tag}};
    if (before != NoTarget)
        step.insert(QStringLiteral("before"), before);
    m_steps.append(step);
    return m_targets++;
}

void EditPlan::remove(int target)
{
    m_steps.append(QVariantMap{{QStringLiteral("op"), QStringLiteral("remove")},
                               {QStringLiteral("target"), target}});
}

QVariant EditPlan::valueOf(const QString &member, int target) const
{
    QVariant value;
    for (const QVariant &entry : m_steps) {
        const QVariantMap step = entry.toMap();
        if (step.value(QStringLiteral("op")) == QLatin1String("set") &&
            step.value(QStringLiteral("target")).toInt() == target &&
            step.value(QStringLiteral("name")).toString().compare(member, Qt::CaseInsensitive) == 0)
            value = step.value(QStringLiteral("value"));
    }
    return value;
}

QVariantMap EditPlan::toVariant() const
{
    return {{QStringLiteral("command"), m_command},
            {QStringLiteral("value"), m_value},
            {QStringLiteral("steps"), m_steps}};
}

} // namespace zarvela

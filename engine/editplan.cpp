/*
 * Records a page change as an ordered list of steps and writes it out in two forms: maps for C++
 * callers and compact JSON for the engine's script. The calls that add steps only append;
 * existing() and createChild() also hand out target numbers from one shared counter, which starts
 * at 1 because 0 is the new element. Later steps refer to elements by these numbers, so an element
 * has to be named or created before a step can use it.
 */
#include "engine/editplan.h"

#include "engine/pagetext.h"

#include "engine/pagejson.h"

namespace zarvela {

using PageJson::appendString;
using PageJson::appendValue;

EditPlan::EditPlan(const QString &insertCommand, const QVariant &commandValue)
    : m_command(insertCommand)
    , m_value(commandValue)
{
}

int EditPlan::existing(const Element &element)
{
    // Here the target is the element's own new number, read before the return advances the
    // counter.
    m_steps.append({Op::Existing, m_targets, element.id(), {}});
    return m_targets++;
}

void EditPlan::setMember(const QString &member, const QVariant &value, int target)
{
    m_steps.append({Op::Set, target, member, pageValue(value)});
}

int EditPlan::createChild(const QString &tag, int parent, int before)
{
    // The stored target is the parent; the child's own number is written nowhere. A reader
    // recovers it by counting existing and create steps from 1: after one existing step, the first
    // child is 2.
    m_steps.append({Op::Create, parent, tag, {}, before});
    return m_targets++;
}

void EditPlan::remove(int target)
{
    m_steps.append({Op::Remove, target, {}, {}});
}

void EditPlan::move(int target, int parent, int before)
{
    m_steps.append({Op::Move, target, {}, {}, before, parent});
}

void EditPlan::moveContent(int from, int to)
{
    m_steps.append({Op::MoveContent, from, {}, {}, NoTarget, to});
}

QVariantList EditPlan::steps() const
{
    QVariantList list;
    for (const Step &step : m_steps) {
        QVariantMap map{{QStringLiteral("target"), step.target}};
        switch (step.op) {
        case Op::Existing:
            map.insert(QStringLiteral("op"), QStringLiteral("existing"));
            map.insert(QStringLiteral("element"), step.name);
            break;
        case Op::Set:
            map.insert(QStringLiteral("op"), QStringLiteral("set"));
            map.insert(QStringLiteral("name"), step.name);
            map.insert(QStringLiteral("value"), step.value);
            break;
        case Op::Create:
            map.insert(QStringLiteral("op"), QStringLiteral("create"));
            map.insert(QStringLiteral("tag"), step.name);
            // NoTarget is expressed by leaving the key out, so a reader must supply that default
            // itself. FirstChild is written, as -3.
            if (step.before != NoTarget)
                map.insert(QStringLiteral("before"), step.before);
            break;
        case Op::Remove:
            map.insert(QStringLiteral("op"), QStringLiteral("remove"));
            break;
        case Op::Move:
            map.insert(QStringLiteral("op"), QStringLiteral("move"));
            map.insert(QStringLiteral("parent"), step.to);
            if (step.before != NoTarget)
                map.insert(QStringLiteral("before"), step.before);
            break;
        case Op::MoveContent:
            map.insert(QStringLiteral("op"), QStringLiteral("moveContent"));
            map.insert(QStringLiteral("to"), step.to);
            break;
        }
        list.append(map);
    }
    return list;
}

QVariant EditPlan::valueOf(const QString &member, int target) const
{
    QVariant value;
    // There is no early exit, so the last write wins: after size = 2 and size = 5 the result is
    // the 5, in the form pageValue() gave it.
    for (const Step &step : m_steps) {
        if (step.op == Op::Set && step.target == target &&
            step.name.compare(member, Qt::CaseInsensitive) == 0)
            value = step.value;
    }
    return value;
}

QString EditPlan::toJson() const
{
    QString out;
    out.reserve(64 + int(m_steps.size()) * 32);
    out += QLatin1String("{\"command\":");
    appendString(out, m_command);
    out += QLatin1String(",\"value\":");
    appendValue(out, m_value);
    if (!m_replaced.isNull()) {
        out += QLatin1String(",\"replaces\":");
        appendString(out, m_replaced.id());
    }
    out += QLatin1String(",\"steps\":[");
    // Fields are told apart by position, and before comes last, only when given:
    // createChild("option") gives [2,0,"option"], move(2, 1) gives [4,2,1] and move(2, 1, 3) gives
    // [4,2,1,3].
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const Step &step = m_steps.at(i);
        if (i > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('[');
        out += QString::number(int(step.op));
        out += QLatin1Char(',');
        out += QString::number(step.target);
        if (step.op == Op::Move || step.op == Op::MoveContent) {
            out += QLatin1Char(',');
            out += QString::number(step.to);
            if (step.before != NoTarget) {
                out += QLatin1Char(',');
                out += QString::number(step.before);
            }
        } else if (step.op != Op::Remove) {
            out += QLatin1Char(',');
            appendString(out, step.name);
        }
        if (step.op == Op::Set) {
            out += QLatin1Char(',');
            appendValue(out, step.value);
        } else if (step.op == Op::Create && step.before != NoTarget) {
            out += QLatin1Char(',');
            out += QString::number(step.before);
        }
        out += QLatin1Char(']');
    }
    out += QLatin1String("]}");
    return out;
}

} // namespace zarvela

#include "engine/editplan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace zarvela {

namespace {

void appendString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // The two line separators end a line of script in older engines.
            if (ch.unicode() < 0x20 || ch.unicode() == 0x2028 || ch.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    out += QLatin1Char('"');
}

// Any other kind of value (a list, a map) goes through the JSON writer.
void appendOther(QString &out, const QVariant &value)
{
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    out += QString::fromUtf8(array.mid(1, array.size() - 2));
}

void appendValue(QString &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::QString:
        appendString(out, value.toString());
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        out += std::isfinite(number) ? QString::number(number, 'g', 17) : QStringLiteral("null");
        return;
    }
    default:
        appendOther(out, value);
    }
}

} // namespace

EditPlan::EditPlan(const QString &insertCommand, const QVariant &commandValue)
    : m_command(insertCommand)
    , m_value(commandValue)
{
}

int EditPlan::existing(const Element &element)
{
    m_steps.append({Op::Existing, m_targets, element.id(), {}});
    return m_targets++;
}

void EditPlan::setMember(const QString &member, const QVariant &value, int target)
{
    m_steps.append({Op::Set, target, member, value});
}

int EditPlan::createChild(const QString &tag, int parent, int before)
{
    m_steps.append({Op::Create, parent, tag, {}, before});
    return m_targets++;
}

void EditPlan::remove(int target)
{
    m_steps.append({Op::Remove, target, {}, {}});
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
            if (step.before != NoTarget)
                map.insert(QStringLiteral("before"), step.before);
            break;
        case Op::Remove:
            map.insert(QStringLiteral("op"), QStringLiteral("remove"));
            break;
        }
        list.append(map);
    }
    return list;
}

QVariant EditPlan::valueOf(const QString &member, int target) const
{
    QVariant value;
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
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const Step &step = m_steps.at(i);
        if (i > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('[');
        out += QString::number(int(step.op));
        out += QLatin1Char(',');
        out += QString::number(step.target);
        if (step.op != Op::Remove) {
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

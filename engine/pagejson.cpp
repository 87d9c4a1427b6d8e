/*
 * Turns a QVariant into JSON text by appending to one output string. appendValue picks the form by
 * the value's type id; lists and maps write their brackets and call back into it for each item, so
 * nested values are followed by recursion. Text and map keys share one escaping routine. Nothing
 * here clears the output, so pieces can be added to text already begun.
 */
#include "engine/pagejson.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace zarvela::PageJson {

namespace {

bool isPlain(char16_t unit)
{
    return unit >= 0x20 && unit != u'"' && unit != u'\\' && unit != 0x2028 && unit != 0x2029 &&
           !QChar::isSurrogate(unit);
}

void appendEscape(QString &out, char16_t unit)
{
    switch (unit) {
    case u'"':
        out += QLatin1String("\\\"");
        break;
    case u'\\':
        out += QLatin1String("\\\\");
        break;
    case u'\n':
        out += QLatin1String("\\n");
        break;
    case u'\r':
        out += QLatin1String("\\r");
        break;
    case u'\t':
        out += QLatin1String("\\t");
        break;
    default: {
        static const char digits[] = "0123456789abcdef";
        const char16_t escape[] = {u'\\',
                                   u'u',
                                   char16_t(digits[(unit >> 12) & 0xF]),
                                   char16_t(digits[(unit >> 8) & 0xF]),
                                   char16_t(digits[(unit >> 4) & 0xF]),
                                   char16_t(digits[unit & 0xF])};
        out.append(reinterpret_cast<const QChar *>(escape), 6);
    }
    }
}

void appendNumber(QString &out, double number)
{
    // Seventeen significant digits bring any double back to the same value: 0.1 goes out as
    // 0.10000000000000001. JSON has no form for infinity or NaN.
    out += std::isfinite(number) ? QString::number(number, 'g', 17) : QStringLiteral("null");
}

void appendList(QString &out, const QVariantList &list)
{
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        appendValue(out, list.at(i));
    }
    out += QLatin1Char(']');
}

void appendMap(QString &out, const QVariantMap &map)
{
    out += QLatin1Char('{');
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        appendString(out, it.key());
        out += QLatin1Char(':');
        appendValue(out, it.value());
    }
    out += QLatin1Char('}');
}

} // namespace

void appendString(QString &out, const QString &text)
{
    // Room for the two quotes and one extra unit in eight for escapes: 800 units of text reserve
    // 902. With more escapes the string simply grows.
    out.reserve(out.size() + text.size() + text.size() / 8 + 2);
    out += QLatin1Char('"');
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    // `run` is the start of the plain units not yet copied. They go out in one block when a unit
    // needs an escape; the append after the loop writes the last block, without which the tail
    // would be lost.
    const QChar *run = begin;
    for (const QChar *at = begin; at != end; ++at) {
        const char16_t unit = at->unicode();
        if (isPlain(unit))
            continue;
        out.append(run, at - run);
        run = at + 1;
        appendEscape(out, unit);
    }
    out.append(run, end - run);
    out += QLatin1Char('"');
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
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        out += QString::number(value.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        appendNumber(out, value.toDouble());
        return;
    case QMetaType::QVariantMap:
        appendMap(out, value.toMap());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        appendList(out, value.toList());
        return;
    default:
        // Types not named above: a hash converts to a map but not to text, so it becomes a map,
        // while a URL converts to text and becomes a string. What converts to none of these ends
        // as an empty string.
        if (value.canConvert<QVariantMap>() && !value.canConvert<QString>())
            appendMap(out, value.toMap());
        else if (value.canConvert<QVariantList>() && !value.canConvert<QString>())
            appendList(out, value.toList());
        else
            appendString(out, value.toString());
    }
}

QString value(const QVariant &value)
{
    QString out;
    appendValue(out, value);
    return out;
}

} // namespace zarvela::PageJson

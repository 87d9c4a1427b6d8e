/*
 * Copies a nested variant map into a tree of plain values; keys are lowered while building and
 * names at lookup, so both must fold alike.
 */
#include "engine/elementsnapshot.h"

namespace zarvela {

namespace {

QMap<QString, QString> lowerCaseKeys(const QVariantMap &map)
{
    QMap<QString, QString> result;
    // Keys differing only in case merge: "ID" sorts before "id", so the value of "id" overwrites
    // it.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key().toLower(), it.value().toString());
    return result;
}

} // namespace

ElementSnapshot ElementSnapshot::fromVariant(const QVariantMap &map)
{
    ElementSnapshot snapshot;
    snapshot.m_tagName = map.value(QStringLiteral("tagName")).toString();
    snapshot.m_type = map.value(QStringLiteral("type")).toString();
    snapshot.m_innerText = map.value(QStringLiteral("innerText")).toString();
    snapshot.m_attributes = lowerCaseKeys(map.value(QStringLiteral("attributes")).toMap());
    snapshot.m_style = lowerCaseKeys(map.value(QStringLiteral("style")).toMap());
    const QVariantList children = map.value(QStringLiteral("children")).toList();
    // An entry without a tagName still keeps its place, as a null snapshot.
    for (const QVariant &child : children)
        snapshot.m_children.append(fromVariant(child.toMap()));
    return snapshot;
}

bool ElementSnapshot::hasAttribute(const QString &name) const
{
    // True even for an empty value, which attribute() cannot tell from an absent one.
    return m_attributes.contains(name.toLower());
}

QString ElementSnapshot::attribute(const QString &name) const
{
    return m_attributes.value(name.toLower());
}

QString ElementSnapshot::style(const QString &cssName) const
{
    return m_style.value(cssName.toLower());
}

} // namespace zarvela

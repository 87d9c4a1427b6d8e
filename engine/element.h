#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace zarvela {

/// A handle on one element of a view's document. It stays usable for reads and writes while
/// the element is in the page (or, for an element made by createElement, until it has been
/// put in the page and taken out again); the document refuses it afterwards.
class Element
{
public:
    Element() = default;
    explicit Element(const QString &id)
        : m_id(id)
    {
    }

    bool isNull() const { return m_id.isEmpty(); }
    QString id() const { return m_id; }

    bool operator==(const Element &other) const { return m_id == other.m_id; }
    bool operator!=(const Element &other) const { return m_id != other.m_id; }

private:
    QString m_id;
};

using ElementList = QList<Element>;

/// A handle on a text range of a view's document.
class TextRange
{
public:
    TextRange() = default;
    explicit TextRange(const QString &id)
        : m_id(id)
    {
    }
    bool isNull() const { return m_id.isEmpty(); }
    QString id() const { return m_id; }

private:
    QString m_id;
};

} // namespace zarvela

Q_DECLARE_METATYPE(zarvela::Element)

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace zarvela {

/// What a property dialog reads of an element, taken in one go: its tag, type, content
/// attributes, text and inline style, and the elements directly under a select or fieldset.
class ElementSnapshot
{
public:
    ElementSnapshot() = default;
    static ElementSnapshot fromVariant(const QVariantMap &map);

    bool isNull() const { return m_tagName.isEmpty(); }
    /// Upper case, "INPUT".
    QString tagName() const { return m_tagName; }
    /// Lower case, "checkbox", "select-one"; empty where the element has none.
    QString type() const { return m_type; }
    QString innerText() const { return m_innerText; }

    bool hasAttribute(const QString &name) const;
    /// The content attribute by name, letter case ignored; empty when absent.
    QString attribute(const QString &name) const;
    QMap<QString, QString> attributes() const { return m_attributes; }
    /// An inline style member by its CSS name ("border-color"); empty when unset.
    QString style(const QString &cssName) const;

    QList<ElementSnapshot> children() const { return m_children; }

private:
    QString m_tagName;
    QString m_type;
    QString m_innerText;
    QMap<QString, QString> m_attributes;
    QMap<QString, QString> m_style;
    QList<ElementSnapshot> m_children;
};

} // namespace zarvela

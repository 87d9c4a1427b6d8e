#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zarvela {

/// One ordered description of an insertion: the insert command, then the members written to
/// the new element and to the child elements built under it. The document applies a plan in
/// one step, so one Undo takes the whole insertion away again.
class EditPlan
{
public:
    /// The new element itself, as a target of the steps.
    static constexpr int NewElement = 0;

    explicit EditPlan(const QString &insertCommand = {}, const QVariant &commandValue = {});

    QString insertCommand() const { return m_command; }
    QVariant commandValue() const { return m_value; }

    /// Writes `member` of `target` (NewElement, or a child made by createChild).
    void setMember(const QString &member, const QVariant &value, int target = NewElement);
    /// Makes a `tag` element and appends it to `parent`; returns the child's target number.
    int createChild(const QString &tag, int parent = NewElement);

    int stepCount() const { return m_steps.size(); }
    /// The plan as the engine's script takes it.
    QVariantMap toVariant() const;

private:
    QString m_command;
    QVariant m_value;
    QVariantList m_steps;
    int m_targets = 1;
};

} // namespace zarvela

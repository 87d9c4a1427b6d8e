/*
 * Compares two plans and derives a third that holds just the difference, to be applied to an
 * element already in the page. changeOfExisting() picks the outcome: nothing, the wanted plan
 * itself, a replacement, or a walk over the wanted steps in which each step is kept or dropped.
 * Both walks pass every step through StepCopier, because target numbers of the wanted plan do not
 * hold in the result. Several functions here recover a target's number by counting existing and
 * create steps from 1, which has to stay in line with how EditPlan numbers them.
 */
#include "engine/elementedit.h"

#include <QHash>
#include <QSet>

namespace zarvela {

namespace {

QString op(const QVariantMap &step)
{
    return step.value(QStringLiteral("op")).toString();
}

int targetOf(const QVariantMap &step)
{
    // A map without the key would read as 0, which is NewElement; EditPlan::steps() puts a target
    // in every map.
    return step.value(QStringLiteral("target")).toInt();
}

QString memberOf(const QVariantMap &step)
{
    // Lower case makes member names compare without regard to case, as EditPlan::valueOf() does.
    return step.value(QStringLiteral("name")).toString().toLower();
}

bool isOp(const QVariantMap &step, const char *name)
{
    return op(step) == QLatin1String(name);
}

/// The target numbers a plan's create steps give their children, in the plan's numbering.
QSet<int> createdTargets(const QVariantList &steps)
{
    // Replays the plan's numbering: for the steps existing, create, set, create the result is {2,
    // 3}, since the existing element took 1 and the set takes none.
    QSet<int> created;
    int next = EditPlan::NewElement + 1;
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        if (isOp(step, "create"))
            created.insert(next);
        if (isOp(step, "create") || isOp(step, "existing"))
            ++next;
    }
    return created;
}

/// Whether a step builds the children of the new element: making them, writing them, or
/// emptying the element first (a list's length set to nothing).
bool buildsChildren(const QVariantMap &step, const QSet<int> &created)
{
    if (isOp(step, "create"))
        return true;
    if (!isOp(step, "set"))
        return false;
    return created.contains(targetOf(step)) ||
           (targetOf(step) == EditPlan::NewElement && memberOf(step) == QLatin1String("length"));
}

QVariantList childSteps(const QVariantList &steps)
{
    // The numbering has to be worked out over the full list first; the filtered list lacks the
    // existing steps that also use up numbers.
    const QSet<int> created = createdTargets(steps);
    QVariantList children;
    for (const QVariant &entry : steps) {
        if (buildsChildren(entry.toMap(), created))
            children.append(entry);
    }
    return children;
}

bool samePlan(const EditPlan &a, const EditPlan &b)
{
    // Steps are compared in order, so the same writes in another order count as a different plan.
    return a.insertCommand().compare(b.insertCommand(), Qt::CaseInsensitive) == 0 &&
           a.commandValue() == b.commandValue() && a.replaced() == b.replaced() &&
           a.steps() == b.steps();
}

/// Copies the steps of `wanted` into `out`, numbering their targets as `out` does. The new
/// element of `wanted` is `self` in `out`. `keep` decides which steps go.
class StepCopier
{
public:
    StepCopier(EditPlan &out, int self)
        : m_out(out)
    {
        // The special numbers stand for themselves in both plans. Without these entries mapped()
        // would turn a document write or a FirstChild position into NoTarget.
        m_targets.insert(EditPlan::NewElement, self);
        m_targets.insert(EditPlan::DocumentTarget, EditPlan::DocumentTarget);
        m_targets.insert(EditPlan::FirstChild, EditPlan::FirstChild);
        m_targets.insert(EditPlan::NoTarget, EditPlan::NoTarget);
    }

    /// Copies `step` when `keep`; a step that makes a target is counted either way.
    void copy(const QVariantMap &step, bool keep)
    {
        // The number is used up even when the step is dropped, or every later target of the wanted
        // plan would be looked up under the wrong number.
        const int own = m_next;
        if (isOp(step, "existing") || isOp(step, "create"))
            ++m_next;
        if (!keep)
            return;
        if (isOp(step, "existing")) {
            m_targets.insert(
                own, m_out.existing(Element(step.value(QStringLiteral("element")).toString())));
        } else if (isOp(step, "create")) {
            // steps() leaves the key out for NoTarget, so the default is needed: a plain toInt()
            // would give 0 and place the child before the new element.
            const int before = step.value(QStringLiteral("before"), EditPlan::NoTarget).toInt();
            m_targets.insert(own, m_out.createChild(step.value(QStringLiteral("tag")).toString(),
                                                    mapped(targetOf(step)), mapped(before)));
        } else if (isOp(step, "set")) {
            m_out.setMember(step.value(QStringLiteral("name")).toString(),
                            step.value(QStringLiteral("value")), mapped(targetOf(step)));
        } else if (isOp(step, "remove")) {
            m_out.remove(mapped(targetOf(step)));
        } else if (isOp(step, "move")) {
            const int before = step.value(QStringLiteral("before"), EditPlan::NoTarget).toInt();
            m_out.move(mapped(targetOf(step)), mapped(step.value(QStringLiteral("parent")).toInt()),
                       mapped(before));
        } else if (isOp(step, "moveContent")) {
            m_out.moveContent(mapped(targetOf(step)),
                              mapped(step.value(QStringLiteral("to")).toInt()));
        }
    }

private:
    // A target whose making step was dropped has no entry and comes out as NoTarget.
    int mapped(int target) const { return m_targets.value(target, EditPlan::NoTarget); }

    EditPlan &m_out;
    QHash<int, int> m_targets;
    int m_next = EditPlan::NewElement + 1;
};

EditPlan insertionInPlace(const EditPlan &loaded, const EditPlan &wanted, const Element &element)
{
    EditPlan plan;
    // The element being edited takes number 1 in the result, so what was target 0 in the wanted
    // plan becomes 1, and its first created child, 1 there, becomes 2.
    const int self = plan.existing(element);
    const InsertedKind was = insertedKind(loaded.insertCommand());
    const InsertedKind now = insertedKind(wanted.insertCommand());
    // Both commands make the same tag when this is reached through changeOfExisting(), so a change
    // of kind comes down to the type member. A kind with no type of its own writes none.
    if (now.type != was.type && !now.type.isEmpty())
        plan.setMember(QStringLiteral("type"), now.type, self);
    if (wanted.commandValue() != loaded.commandValue())
        plan.setMember(QStringLiteral("id"), wanted.commandValue(), self);

    const QVariantList steps = wanted.steps();
    const QSet<int> created = createdTargets(steps);
    // Children are kept or dropped as a group. One changed option makes all the child steps go
    // into the result, including the write of length that empties the list ahead of them.
    const bool childrenChanged = childSteps(steps) != childSteps(loaded.steps());
    StepCopier copier(plan, self);
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        // Steps that are neither child building nor a write to the new element, such as a remove
        // or a document write, are copied unchanged.
        bool keep = true;
        if (buildsChildren(step, created))
            keep = childrenChanged;
        else if (isOp(step, "set") && targetOf(step) == EditPlan::NewElement)
            keep = loaded.valueOf(memberOf(step)) != step.value(QStringLiteral("value"));
        copier.copy(step, keep);
    }
    return plan;
}

/// The member writes of a plan without an insertion, by the element (its handle, or "" for
/// the document) and member they write: the last value of each.
QHash<QString, QVariant> writesOfExisting(const QVariantList &steps)
{
    // Handles serve as keys because the two plans may number the same element differently. With
    // handle "e5" as target 1, a write of Title to it is stored under "e5", a line break and
    // "title".
    QHash<int, QString> handles{{EditPlan::DocumentTarget, QString()}};
    QHash<QString, QVariant> writes;
    int next = EditPlan::NewElement + 1;
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        if (isOp(step, "existing"))
            handles.insert(next, step.value(QStringLiteral("element")).toString());
        if (isOp(step, "existing") || isOp(step, "create"))
            ++next;
        // Children made by the plan have no handle yet, so writes to them are left out, and a
        // later write to the same member replaces the earlier one.
        if (isOp(step, "set") && handles.contains(targetOf(step)))
            writes.insert(handles.value(targetOf(step)) + QLatin1Char('\n') + memberOf(step),
                          step.value(QStringLiteral("value")));
    }
    return writes;
}

EditPlan changeWithoutInsertion(const EditPlan &loaded, const EditPlan &wanted)
{
    const QHash<QString, QVariant> before = writesOfExisting(loaded.steps());
    EditPlan plan;
    QHash<int, QString> handles{{EditPlan::DocumentTarget, QString()}};
    int next = EditPlan::NewElement + 1;
    // Such a plan has no new element, so target 0 maps to NoTarget.
    StepCopier copier(plan, EditPlan::NoTarget);
    for (const QVariant &entry : wanted.steps()) {
        const QVariantMap step = entry.toMap();
        // The handle is stored under the current number before the counter moves on; the other way
        // round, writes would be matched to the wrong element.
        if (isOp(step, "existing"))
            handles.insert(next, step.value(QStringLiteral("element")).toString());
        if (isOp(step, "existing") || isOp(step, "create"))
            ++next;
        // Only a write to the document or a named element can be dropped, and only if the loaded
        // plan ended with the same value there. Existing steps stay even when no write to them is
        // left.
        bool keep = true;
        if (isOp(step, "set") && handles.contains(targetOf(step))) {
            const QString key = handles.value(targetOf(step)) + QLatin1Char('\n') + memberOf(step);
            keep =
                !before.contains(key) || before.value(key) != step.value(QStringLiteral("value"));
        }
        copier.copy(step, keep);
    }
    return plan;
}

} // namespace

EditPlan changeOfExisting(const EditPlan &loaded, const EditPlan &wanted, const Element &element)
{
    // A null element means there is nothing to compare with, so the wanted plan is returned whole,
    // even when both plans are equal.
    if (samePlan(loaded, wanted) || element.isNull())
        return element.isNull() ? wanted : EditPlan();
    if (!wanted.isInsertion())
        return changeWithoutInsertion(loaded, wanted);
    const InsertedKind was = insertedKind(loaded.insertCommand());
    const InsertedKind now = insertedKind(wanted.insertCommand());
    // A tag cannot be changed in place, so differing tags lead to a replacement, as does a loaded
    // command with no known tag. Kinds that share a tag and differ in type go on to
    // insertionInPlace().
    if (was.tagName.isEmpty() || was.tagName != now.tagName) {
        EditPlan replacement = wanted;
        replacement.setReplaced(element);
        return replacement;
    }
    return insertionInPlace(loaded, wanted, element);
}

} // namespace zarvela

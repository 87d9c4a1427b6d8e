#pragma once

#include "engine/element.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zarvela {

/// One ordered description of a change to the page, applied by the document in one step, so
/// that one Undo takes all of it away again and one Redo brings it back.
///
/// A plan with an insert command inserts a new element at the selection (in place of a
/// control-selected object) and then writes members of it and of the children built under
/// it. A plan without one changes what is already there: members of the document and of
/// elements of the page, children built under them, elements taken out.
class EditPlan
{
public:
    /// The new element of an insertion, as a target of the steps.
    static constexpr int NewElement = 0;
    /// The document itself ("title", "bgColor", …), as a target of member writes.
    static constexpr int DocumentTarget = -1;

    explicit EditPlan(const QString &insertCommand = {}, const QVariant &commandValue = {});

    QString insertCommand() const { return m_command; }
    QVariant commandValue() const { return m_value; }
    bool isInsertion() const { return !m_command.isEmpty(); }
    /// True when applying the plan would change nothing.
    bool isEmpty() const { return m_command.isEmpty() && m_steps.isEmpty(); }

    /// The insertion takes the place of `element` rather than of the selection, and the new
    /// element starts with the attributes of `element` (but its type) that its steps then
    /// overwrite: how an element changes into another kind.
    void setReplaced(const Element &element) { m_replaced = element; }
    Element replaced() const { return m_replaced; }

    /// Names an element of the page as a target of the steps; returns its target number.
    int existing(const Element &element);
    /// Writes `member` of `target` (NewElement, DocumentTarget, an element named by
    /// existing(), or a child made by createChild).
    void setMember(const QString &member, const QVariant &value, int target = NewElement);
    /// Makes a `tag` element and puts it under `parent`, last or before `before` (a target,
    /// or FirstChild); returns the child's target number.
    int createChild(const QString &tag, int parent = NewElement, int before = NoTarget);
    /// Takes `target` out of the page.
    void remove(int target);
    /// Moves the element `target` under `parent`, last or before `before` (a target): how a
    /// table cell keeps its content when its row goes.
    void move(int target, int parent, int before = NoTarget);
    /// Moves everything `from` holds, its texts included, to the end of `to`.
    void moveContent(int from, int to);

    int stepCount() const { return int(m_steps.size()); }
    /// The steps in order, each a map with "op" ("set", "create", "remove", "move",
    /// "moveContent"), "target" and the op's own fields; what the dialogs' tests read.
    QVariantList steps() const;
    /// The last value written to `member` of `target` by a "set" step; invalid when none.
    QVariant valueOf(const QString &member, int target = NewElement) const;
    /// The plan as the engine's script takes it, as JSON text: each step an array that
    /// starts with its op's number (see engine/editor/insertion.js). A plan of thousands of
    /// steps is written in well under a millisecond.
    QString toJson() const;

    static constexpr int NoTarget = -2;
    /// As `before` of createChild: ahead of all the parent holds, a text or comment included.
    static constexpr int FirstChild = -3;

private:
    // The numbers are those the engine's script reads.
    enum class Op { Existing = 0, Set = 1, Create = 2, Remove = 3, Move = 4, MoveContent = 5 };
    struct Step
    {
        Op op;
        int target;
        QString name; // the member, the tag, or the existing element's handle
        QVariant value;
        int before = NoTarget;
        int to = NoTarget; // the parent of a move, the receiver of a content move
    };

    QString m_command;
    QVariant m_value;
    Element m_replaced;
    QList<Step> m_steps;
    int m_targets = 1;
};

} // namespace zarvela

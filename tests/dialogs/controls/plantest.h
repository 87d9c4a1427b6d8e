#pragma once

#include "engine/editplan.h"
#include "engine/elementsnapshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace zarvela::test {

/// An element as a dialog's loader reads it, from the snapshot's own JSON form.
inline ElementSnapshot snapshotOf(const char *json)
{
    return ElementSnapshot::fromVariant(QJsonDocument::fromJson(json).object().toVariantMap());
}

/// The members a plan writes, in order, as "Name=value".
inline QStringList writes(const EditPlan &plan)
{
    QStringList lines;
    const QVariantList steps = plan.steps();
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        lines << step.value(QStringLiteral("name")).toString() + QLatin1Char('=') +
                     step.value(QStringLiteral("value")).toString();
    }
    return lines;
}

} // namespace zarvela::test

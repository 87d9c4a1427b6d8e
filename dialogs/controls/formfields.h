#pragma once

#include <QList>
#include <QString>

class QRadioButton;

namespace zarvela {

/// What a tab-order field gives the element's "TabIndex": the whole number it holds, or empty
/// (the element then gets no tab order) when it holds no number the page can take. The page
/// refuses any other text, and a confirm must not fail on what the user typed.
QString tabOrderValue(const QString &fieldText);

/// The kind number a dialog's kind text stands for ("0"…), `fallback` for any other text.
int kindIndex(const QString &kind, int count, int fallback);
/// The number of the ticked option of a group, `fallback` when none is.
int checkedIndex(const QList<QRadioButton *> &options, int fallback);

} // namespace zarvela

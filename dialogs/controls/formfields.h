#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zarvela {

/// What a tab-order field gives the element's "TabIndex": the whole number it holds, or empty
/// (the element then gets no tab order) when it holds no number the page can take. The page
/// refuses any other text, and a confirm must not fail on what the user typed.
QString tabOrderValue(const QString &fieldText);

/// Enter or Return in a property dialog: a focused flat button is pressed as if clicked,
/// anywhere else `confirm` runs. False for any other key.
bool handleEnterKey(QWidget *dialog, QKeyEvent *event, const std::function<void()> &confirm);

} // namespace zarvela

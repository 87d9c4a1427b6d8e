#pragma once

#include <QString>

namespace zarvela {

/// What a tab-order field gives the element's "TabIndex": the whole number it holds, or empty
/// (the element then gets no tab order) when it holds no number the page can take. The page
/// refuses any other text, and a confirm must not fail on what the user typed.
QString tabOrderValue(const QString &fieldText);

} // namespace zarvela

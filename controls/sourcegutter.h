#pragma once

#include <QWidget>

namespace zarvela {

class SourceEditor;

/// The source editor's gutter, left of its text: the number of each line (a line laid out in
/// pieces once, the caret's line darker) and, beside the number of a line an element can be
/// folded from, a triangle that folds or unfolds it when pressed.
class SourceGutter : public QWidget
{
public:
    explicit SourceGutter(SourceEditor *editor);

    /// The width that holds the editor's highest line number and the fold column.
    int neededWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int foldColumnWidth() const;
    void pressed(const QPoint &at);

    SourceEditor *m_editor;
};

} // namespace zarvela

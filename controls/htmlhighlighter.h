#pragma once

#include "controls/htmllexer.h"

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>

class QTextDocument;

namespace zarvela {

/// Colours the markup of a text document, block by block and only when asked: the editor asks
/// for the blocks it is about to paint. A block's colours depend on the blocks above it (a
/// comment may open many lines earlier), so the state at the end of each block is kept in the
/// block's user state; asking for a block far down reads the text above it once, without
/// colouring it. An edit forgets what it may have changed.
///
/// The colours are layout formats, not part of the text: they are not undone, do not mark the
/// document modified and do not emit its change signals.
class HtmlHighlighter : public QObject
{
    Q_OBJECT

public:
    /// Works on `document` and is owned by it.
    explicit HtmlHighlighter(QTextDocument *document);

    /// Colours `block` unless its colours are still right; whether it coloured it anew.
    bool highlight(const QTextBlock &block);

    /// The format the editor draws `syntax` in; Text has none.
    static QTextCharFormat format(HtmlSyntax syntax);

    /// The class `position` in `document` is coloured as; Text where nothing is coloured yet.
    static HtmlSyntax syntaxAt(const QTextDocument *document, int position);

private:
    void forget(int from, int removed, int added);
    int stateBefore(const QTextBlock &block);

    QTextDocument *m_document;
    int m_knownThrough = -1; // the blocks up to this number hold their current end state
};

} // namespace zarvela

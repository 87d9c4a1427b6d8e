// Text ranges over the body's text, and finding text in them.

function textIndex(root) {
    const nodes = [];
    const starts = [];
    let text = '';
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        nodes.push(node);
        starts.push(text.length);
        text += node.data;
    }
    return { root: root, nodes: nodes, starts: starts, text: text };
}

// The number of the first text node of the index that starts at or after the point
// (container, offset); the number of nodes when none does. Found by walking on from the
// point: comparing the point with each text node in turn costs the square of a large page.
function textNodeAfter(index, container, offset) {
    let node = container.nodeType === Node.ELEMENT_NODE || container.nodeType === Node.DOCUMENT_FRAGMENT_NODE
        ? container.childNodes[offset] || null : container;
    if (!node) {
        node = container;
        while (node && node !== index.root && !node.nextSibling)
            node = node.parentNode;
        node = node && node !== index.root ? node.nextSibling : null;
    }
    if (!node || !index.root.contains(node))
        return index.nodes.length;
    let text = node;
    if (node.nodeType !== Node.TEXT_NODE) {
        const walker = document.createTreeWalker(index.root, NodeFilter.SHOW_TEXT);
        walker.currentNode = node;
        text = walker.nextNode();
    }
    const found = text ? index.nodes.indexOf(text) : -1;
    return found < 0 ? index.nodes.length : found;
}

function offsetOf(index, container, offset) {
    if (container.nodeType === Node.TEXT_NODE) {
        const i = index.nodes.indexOf(container);
        if (i >= 0)
            return index.starts[i] + offset;
    }
    const after = textNodeAfter(index, container, offset);
    return after < index.nodes.length ? index.starts[after] : index.text.length;
}

function pointAt(index, position, preferEnd) {
    for (let i = 0; i < index.nodes.length; ++i) {
        const start = index.starts[i];
        const end = start + index.nodes[i].data.length;
        if (position < end || (preferEnd && position === end))
            return [index.nodes[i], position - start];
    }
    const last = index.nodes[index.nodes.length - 1];
    return last ? [last, last.data.length] : [document.body, document.body.childNodes.length];
}

// ---- the text as shown -----------------------------------------------------------------
//
// Finding and replacing work on the text a reader sees: no text of scripts, styles and the
// like; blocks and line breaks part it (a match never runs from one into the next); blanks
// of the source collapse to one space as they are drawn, and none is shown at the start or
// end of a block. Each run of the shown text ("piece") keeps where it stands in its text node,
// so a match maps back to the page's own text, and only the matches change.

const UNSHOWN = new Set(['script', 'style', 'noscript', 'template', 'title', 'head', 'noframes',
                         'noembed', 'iframe']);
const BLOCKS = new Set(['address', 'article', 'aside', 'blockquote', 'br', 'button', 'caption',
                        'center', 'dd', 'details', 'dialog', 'dir', 'div', 'dl', 'dt',
                        'fieldset', 'figcaption', 'figure', 'footer', 'form', 'h1', 'h2', 'h3',
                        'h4', 'h5', 'h6', 'header', 'hgroup', 'hr', 'legend', 'li', 'listing',
                        'main', 'marquee', 'menu', 'nav', 'ol', 'optgroup', 'option', 'p',
                        'plaintext', 'pre', 'section', 'select', 'summary', 'table', 'tbody',
                        'td', 'textarea', 'tfoot', 'th', 'thead', 'tr', 'ul', 'xmp']);
const PREFORMATTED = new Set(['pre', 'listing', 'xmp', 'plaintext', 'textarea']);
// Between blocks; no search text holds it (see searchText).
const BREAK = '\n';
// The blanks that are not shown one for one: runs, and those at a text's ends (which may join
// a run of the texts beside or lie at a block's edge).
const SPECIAL_BLANKS = /[ \t\n\r\f]{2,}|^[ \t\n\r\f]+|[ \t\n\r\f]+$/g;
const SHOWN_AS_SPACE = /[\t\n\r\f\u00a0]/;
const AS_SPACE = /[\t\n\r\f\u00a0]/g;

function shownIndexBuilder() {
    const index = {
        nodes: [],    // the text nodes, in order
        nodeFirst: [], // their first piece; pieces of one node follow each other
        nodeShown: [], // where each begins in the shown text
        at: [],       // per piece: where it begins in the shown text,
        node: [],     // its text node (number),
        offset: [],   // where it begins in that node,
        raw: [],      // and how many of the node's characters it stands for: its own length,
        length: [],   // or more for blanks shown as one space
        text: '',
    };
    const parts = [];
    let shown = 0;
    let last = BREAK; // the last character shown
    let blank = null; // a blank waiting for a letter after it: [node, offset, raw]
    const piece = (i, offset, raw, chars) => {
        index.at.push(shown);
        index.node.push(i);
        index.offset.push(offset);
        index.raw.push(raw);
        index.length.push(chars.length);
        parts.push(chars);
        shown += chars.length;
        last = chars[chars.length - 1];
    };
    const letters = (i, data, from, to) => {
        if (from >= to)
            return;
        if (blank) {
            piece(blank[0], blank[1], blank[2], ' ');
            blank = null;
        }
        const chars = data.slice(from, to);
        piece(i, from, to - from,
              SHOWN_AS_SPACE.test(chars) ? chars.replace(AS_SPACE, ' ') : chars);
    };
    const blanks = (i, from, to) => {
        if (!blank && last !== BREAK)
            blank = [i, from, to - from];
    };
    return {
        index: index,
        lineBreak() {
            blank = null;
            if (last !== BREAK) {
                parts.push(BREAK);
                ++shown;
                last = BREAK;
            }
        },
        addText(node, preformatted) {
            const i = index.nodes.length;
            const data = node.data;
            index.nodes.push(node);
            index.nodeFirst.push(index.at.length);
            index.nodeShown.push(shown);
            if (preformatted) {
                let from = 0;
                for (let end = data.indexOf('\n'); end >= 0; end = data.indexOf('\n', from)) {
                    letters(i, data, from, end);
                    this.lineBreak();
                    from = end + 1;
                }
                letters(i, data, from, data.length);
                return;
            }
            let from = 0;
            SPECIAL_BLANKS.lastIndex = 0;
            for (let run = SPECIAL_BLANKS.exec(data); run; run = SPECIAL_BLANKS.exec(data)) {
                letters(i, data, from, run.index);
                blanks(i, run.index, run.index + run[0].length);
                from = run.index + run[0].length;
            }
            letters(i, data, from, data.length);
        },
        finish() {
            index.nodeFirst.push(index.at.length);
            index.nodeShown.push(shown);
            index.text = parts.join('');
            return index;
        },
    };
}

// The shown text of `root`, and where each of its pieces stands in the page.
function shownIndex(root) {
    const builder = shownIndexBuilder();
    let preformatted = 0;
    const open = el => {
        if (BLOCKS.has(el.localName))
            builder.lineBreak();
        if (PREFORMATTED.has(el.localName))
            ++preformatted;
    };
    const close = el => {
        if (BLOCKS.has(el.localName))
            builder.lineBreak();
        if (PREFORMATTED.has(el.localName))
            --preformatted;
    };
    let node = root.firstChild;
    while (node) {
        let inside = false;
        if (node.nodeType === Node.TEXT_NODE) {
            builder.addText(node, preformatted > 0);
        } else if (node.nodeType === Node.ELEMENT_NODE && !UNSHOWN.has(node.localName) &&
                   !isOurs(node)) {
            open(node);
            inside = true;
        }
        if (inside && node.firstChild) {
            node = node.firstChild;
            continue;
        }
        if (inside)
            close(node);
        while (node && !node.nextSibling) {
            node = node.parentNode;
            if (node === root)
                node = null;
            else if (node)
                close(node);
        }
        node = node ? node.nextSibling : null;
    }
    return builder.finish();
}

// The number of the piece that holds position `at` of the shown text (not a break).
function pieceAt(index, at) {
    let low = 0;
    let high = index.at.length - 1;
    while (low < high) {
        const middle = (low + high + 1) >> 1;
        if (index.at[middle] <= at)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The page's point where the shown character at `at` begins, or where the one before `at`
// ends (`after`): [text node, offset].
function shownPoint(index, at, after) {
    const k = pieceAt(index, after ? at - 1 : at);
    const node = index.nodes[index.node[k]];
    if (index.raw[k] > index.length[k]) // blanks shown as one space: all of them or none
        return [node, index.offset[k] + (after ? index.raw[k] : 0)];
    return [node, index.offset[k] + at - index.at[k]];
}

// The number of the first text node of the index that begins at or after the point;
// the number of nodes when none does. A halving search: the nodes are in order.
function shownNodeAfter(index, container, offset) {
    const point = document.createRange();
    point.setStart(container, offset);
    let low = 0;
    let high = index.nodes.length;
    while (low < high) {
        const middle = (low + high) >> 1;
        if (point.comparePoint(index.nodes[middle], 0) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Where the point (container, offset) of the page stands in the shown text.
function shownOffsetOf(index, container, offset) {
    const after = shownNodeAfter(index, container, offset);
    const i = after - 1;
    if (container.nodeType !== Node.TEXT_NODE || i < 0 || index.nodes[i] !== container)
        return index.nodeShown[after];
    for (let k = index.nodeFirst[i]; k < index.nodeFirst[i + 1]; ++k) {
        const start = index.offset[k];
        // The first may be the blank that ends the text before, shown once a letter follows.
        if (index.node[k] !== i || start + index.raw[k] <= offset)
            continue;
        if (offset <= start)
            return index.at[k];
        return index.at[k] + (index.raw[k] > index.length[k] ? 1 : offset - start);
    }
    return index.nodeShown[after];
}

// Letters compared without their case, each in place of one: the shown text and its folded
// copy keep every position (a lower case that is longer, as of "İ", would shift the rest).
function foldCase(text) {
    const folded = text.replace(/\u0130/g, 'i').toLowerCase().replace(/\u03c2/g, '\u03c3');
    if (folded.length === text.length)
        return folded;
    let each = '';
    for (const letter of text) {
        const lower = letter.toLowerCase();
        each += lower.length === letter.length ? lower : letter;
    }
    return each.replace(/\u03c2/g, '\u03c3');
}

// What is looked for, as the shown text holds it: any blank is a space.
function searchText(needle) {
    return needle.replace(AS_SPACE, ' ');
}

const WORD = /[\p{L}\p{N}_]/u;

function isWholeWord(text, start, length) {
    const before = start > 0 ? text[start - 1] : '';
    const after = start + length < text.length ? text[start + length] : '';
    return !(before && WORD.test(before)) && !(after && WORD.test(after));
}

function findForward(text, haystack, wanted, from, to, wholeWord) {
    const limit = to === null ? haystack.length : to;
    for (let at = haystack.indexOf(wanted, from); at >= 0 && at + wanted.length <= limit;
         at = haystack.indexOf(wanted, at + 1)) {
        if (!wholeWord || isWholeWord(text, at, wanted.length))
            return at;
    }
    return -1;
}

function findBackward(text, haystack, wanted, from, to, wholeWord) {
    const end = to === null ? from : to;
    const lowest = to === null ? 0 : from;
    if (end < wanted.length)
        return -1; // lastIndexOf would look from 0 on, past the end
    for (let at = haystack.lastIndexOf(wanted, end - wanted.length); at >= lowest;
         at = haystack.lastIndexOf(wanted, at - 1)) {
        if (!wholeWord || isWholeWord(text, at, wanted.length))
            return at;
        if (at === 0)
            break;
    }
    return -1;
}

// The shown text of the body to look in, and what to look for, by the flags.
function searchOf(needle, flags) {
    const index = shownIndex(body());
    const matchCase = (flags & 4) !== 0;
    const wanted = searchText(needle);
    return {
        index: index,
        haystack: matchCase ? index.text : foldCase(index.text),
        wanted: matchCase ? wanted : foldCase(wanted),
        wholeWord: (flags & 2) !== 0,
    };
}

function findText(range, needle, count, flags) {
    if (needle === '')
        return false;
    const search = searchOf(needle, flags);
    const index = search.index;
    const from = shownOffsetOf(index, range.startContainer, range.startOffset);
    const to = range.collapsed ? null : shownOffsetOf(index, range.endContainer, range.endOffset);
    const found = count < 0
        ? findBackward(index.text, search.haystack, search.wanted, from, to, search.wholeWord)
        : findForward(index.text, search.haystack, search.wanted, from, to, search.wholeWord);
    if (found < 0)
        return false;
    const start = shownPoint(index, found, false);
    const end = shownPoint(index, found + search.wanted.length, true);
    range.setStart(start[0], start[1]);
    range.setEnd(end[0], end[1]);
    return true;
}

function setRangeText(range, text) {
    const sel = document.getSelection();
    if (designOn()) {
        sel.removeAllRanges();
        sel.addRange(range.cloneRange());
        if (text === '')
            document.execCommand('delete', false);
        else
            document.execCommand('insertText', false, text);
        const now = sel.getRangeAt(0);
        range.setStart(now.startContainer, now.startOffset);
        range.setEnd(now.endContainer, now.endOffset);
    } else {
        range.deleteContents();
        const node = document.createTextNode(text);
        range.insertNode(node);
        range.setStartAfter(node);
        range.collapse(true);
    }
}

// Every match of `needle` in the body's shown text (or only inside `within`, a range)
// becomes `replacement`, as one step of the history; the search goes on after each
// replacement, so a replacement holding the text is not searched again. A match across
// elements leaves its replacement in the first text of it. Gives back the number of
// replacements.
function replaceAll(needle, replacement, flags, within) {
    if (needle === '')
        return 0;
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    const search = searchOf(needle, flags);
    const index = search.index;
    const length = search.wanted.length;
    const limited = within && !within.collapsed;
    const from = limited ? shownOffsetOf(index, within.startContainer, within.startOffset) : 0;
    const to = limited ? shownOffsetOf(index, within.endContainer, within.endOffset) : null;
    const find = at =>
        findForward(index.text, search.haystack, search.wanted, at, to, search.wholeWord);
    const edits = new Map(); // text node -> [[start, end, text]] in the node's own offsets
    const edit = (node, start, end, text) => {
        if (!edits.has(node))
            edits.set(node, []);
        edits.get(node).push([start, end, text]);
    };
    let count = 0;
    for (let at = find(from); at >= 0; at = find(at + length)) {
        const start = shownPoint(index, at, false);
        const end = shownPoint(index, at + length, true);
        if (start[0] === end[0]) {
            edit(start[0], start[1], end[1], replacement);
        } else {
            // The texts between belong to the match too: it spans no break.
            const first = index.node[pieceAt(index, at)];
            const last = index.node[pieceAt(index, at + length - 1)];
            edit(start[0], start[1], start[0].data.length, replacement);
            for (let i = first + 1; i < last; ++i)
                edit(index.nodes[i], 0, index.nodes[i].data.length, '');
            edit(end[0], 0, end[1], '');
        }
        ++count;
    }
    if (count === 0)
        return 0;
    // The texts change in place: handles, ranges and the engine's history keep their nodes.
    const texts = [];
    edits.forEach((list, node) => {
        const pieces = [];
        let kept = 0;
        for (const [start, end, text] of list) {
            pieces.push(node.data.slice(kept, start), text);
            kept = end;
        }
        pieces.push(node.data.slice(kept));
        texts.push([node, node.data, pieces.join('')]);
    });
    const undo = () => texts.forEach(([node, before]) => { node.data = before; });
    const redo = () => texts.forEach(([node, , after]) => { node.data = after; });
    recordLateChange([{ undo: undo, redo: redo }], new Set(edits.keys()), textIndex(body()));
    return count;
}

Object.assign(OPS, {
    replaceAll: a => replaceAll(String(a.text), String(a.replacement), Number(a.flags || 0),
                                a.range ? resolveRange(a.range) : null),
    bodyTextRange: () => {
        const range = document.createRange();
        range.selectNodeContents(body());
        return keepRange(range);
    },
    selectionRange: () => {
        const sel = document.getSelection();
        if (sel && sel.rangeCount > 0)
            return keepRange(sel.getRangeAt(0).cloneRange());
        const range = document.createRange();
        range.selectNodeContents(body());
        range.collapse(true);
        return keepRange(range);
    },
    rangeText: a => resolveRange(a.range).toString(),
    setRangeText: a => { setRangeText(resolveRange(a.range), String(a.text)); return true; },
    collapseRange: a => { resolveRange(a.range).collapse(!!a.toStart); return true; },
    findText: a => findText(resolveRange(a.range), String(a.text), Number(a.count || 0), Number(a.flags || 0)),
    selectRange: a => {
        const sel = document.getSelection();
        sel.removeAllRanges();
        sel.addRange(resolveRange(a.range).cloneRange());
        return true;
    },
});

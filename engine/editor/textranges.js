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
const AS_SPACE = /[\t\n\r\f\u00a0]/g;

// Gathers the texts of the walk, in order, and where breaks fall between them.
function shownIndexBuilder() {
    const nodes = [];
    const starts = []; // where each text begins in the texts joined
    const kinds = [];  // 1: a break before it, 2: preformatted
    const parts = [];
    let length = 0;
    let broken = false;
    return {
        lineBreak() {
            broken = true;
        },
        addText(node, preformatted) {
            const data = node.data;
            nodes.push(node);
            starts.push(length);
            kinds.push((broken ? 1 : 0) | (preformatted ? 2 : 0));
            parts.push(data);
            length += data.length;
            broken = false;
        },
        isEmpty() {
            return nodes.length === 0;
        },
        joined() {
            return parts.join('');
        },
        finish() {
            starts.push(length);
            return shownSegments({ nodes: nodes, starts: starts }, kinds, parts.join(''));
        },
    };
}

function isBlank(code) {
    return code === 32 || code === 9 || code === 10 || code === 12 || code === 13;
}

// Lays the joined texts `raw` out as shown, in segments: each is a run of the joined texts
// shown as it is (across texts, single blanks between letters included), or a run of blanks
// shown as one space. Gives the index with the shown text and, per segment, where it begins
// in the shown text (`at`) and in the joined texts (`from`), its shown `length` and how many
// characters of the joined texts it stands for (`span`).
function shownSegments(index, kinds, raw) {
    const flat = raw.replace(AS_SPACE, ' ');
    Object.assign(index, { at: [], from: [], length: [], span: [], text: '' });
    const out = [];
    let shown = 0;
    let inBlock = false; // something shown since the last break
    let run = -1;        // where the run of letters being shown began
    let blank = -1;      // where the blanks after the shown text began
    const segment = (from, length, span) => {
        index.at.push(shown);
        index.from.push(from);
        index.length.push(length);
        index.span.push(span);
        shown += length;
        inBlock = true;
    };
    const endRun = end => {
        if (run >= 0 && end > run) {
            segment(run, end - run, end - run);
            out.push(flat.slice(run, end));
        }
        run = -1;
    };
    const lineBreak = at => {
        endRun(blank >= 0 ? blank : at);
        blank = -1;
        if (inBlock) {
            out.push(BREAK);
            ++shown;
            inBlock = false;
        }
    };
    // A letter at `c`: the blanks before it are one space, unless a block begins there; a
    // single blank between letters stays in the run.
    const letter = c => {
        if (blank >= 0 && !(run >= 0 && c - blank === 1)) {
            endRun(blank);
            if (inBlock) {
                segment(blank, 1, c - blank);
                out.push(' ');
            }
        }
        blank = -1;
        if (run < 0)
            run = c;
    };
    for (let i = 0; i < index.nodes.length; ++i) {
        const from = index.starts[i];
        const to = index.starts[i + 1];
        if (kinds[i] & 1)
            lineBreak(from);
        const preformatted = (kinds[i] & 2) !== 0;
        for (let c = from; c < to; ++c) {
            const code = raw.charCodeAt(c);
            if (preformatted && code === 10)
                lineBreak(c);
            else if (!preformatted && isBlank(code))
                blank = blank < 0 ? c : blank;
            else if (blank >= 0 || run < 0)
                letter(c);
        }
    }
    endRun(blank >= 0 ? blank : raw.length);
    index.text = out.join('');
    return index;
}

// Walks the shown texts of `root` in order: `visit.addText(node, preformatted)` for each,
// `visit.lineBreak()` where a block begins or ends. Gives back early when `visit.done()`.
function walkShown(root, visit) {
    let preformatted = 0;
    const open = el => {
        if (BLOCKS.has(el.localName))
            visit.lineBreak();
        if (PREFORMATTED.has(el.localName))
            ++preformatted;
    };
    const close = el => {
        if (BLOCKS.has(el.localName))
            visit.lineBreak();
        if (PREFORMATTED.has(el.localName))
            --preformatted;
    };
    let node = root.firstChild;
    while (node && !(visit.done && visit.done())) {
        let inside = false;
        if (node.nodeType === Node.TEXT_NODE) {
            visit.addText(node, preformatted > 0);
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
}

// The shown text of `root`, and where each of its segments stands in the page.
function shownIndex(root) {
    const builder = shownIndexBuilder();
    walkShown(root, builder);
    return builder.finish();
}

// Each run of the shown text of `root` between two blocks (no match runs on from one into
// the next) goes to `each(run)` as an index of its own, as shownIndex gives for the whole;
// a run that cannot hold `piece` (a part of the search text without blanks, compared as
// `fold` gives the run's texts) is passed over before it is laid out. `each` gives back
// true to end the walk.
function eachShownRun(root, piece, fold, each) {
    let builder = shownIndexBuilder();
    let ended = false;
    const flush = () => {
        if (builder.isEmpty())
            return;
        const run = builder;
        builder = shownIndexBuilder();
        if (fold(run.joined().replace(AS_SPACE, ' ')).includes(piece))
            ended = each(run.finish()) === true;
    };
    walkShown(root, {
        addText: (node, preformatted) => builder.addText(node, preformatted),
        lineBreak: flush,
        done: () => ended,
    });
    if (!ended)
        flush();
}

// The last number in the ascending `list` whose value is at or before `value` (0 if none).
function lastAtOrBefore(list, value, count) {
    let low = 0;
    let high = count - 1;
    while (low < high) {
        const middle = (low + high + 1) >> 1;
        if (list[middle] <= value)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Where in the joined texts the shown character at `at` begins, or where the one before `at`
// ends (`after`).
function joinedAt(index, at, after) {
    const k = lastAtOrBefore(index.at, after ? at - 1 : at, index.at.length);
    if (index.span[k] > index.length[k]) // blanks shown as one space: all of them or none
        return index.from[k] + (after ? index.span[k] : 0);
    return index.from[k] + at - index.at[k];
}

// The text node that holds character `c` of the joined texts.
function nodeHolding(index, c) {
    return lastAtOrBefore(index.starts, c, index.nodes.length);
}

// The page's point where the shown character at `at` begins, or where the one before `at`
// ends (`after`): [text node, offset].
function shownPoint(index, at, after) {
    const c = joinedAt(index, at, after);
    const i = nodeHolding(index, after ? c - 1 : c);
    return [index.nodes[i], c - index.starts[i]];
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
    const inText = container.nodeType === Node.TEXT_NODE && i >= 0 && index.nodes[i] === container;
    const c = inText ? index.starts[i] + offset : index.starts[after];
    if (index.at.length === 0 || c < index.from[0])
        return 0;
    const k = lastAtOrBefore(index.from, c, index.from.length);
    const start = index.from[k];
    if (c >= start + index.span[k]) // in blanks not shown after it
        return index.at[k] + index.length[k];
    if (index.span[k] > index.length[k])
        return index.at[k] + (c > start ? 1 : 0);
    return index.at[k] + c - start;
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

// Where in `run` (an index of one run of the shown text) the range `within` begins and ends,
// as [from, to] (to null: the run's end); null when the range lies wholly before the run,
// and 'after' when it ends before the run begins.
function runLimits(run, within) {
    if (!within)
        return [0, null];
    const first = run.nodes[0];
    const last = run.nodes[run.nodes.length - 1];
    if (within.comparePoint(first, 0) > 0)
        return 'after';
    if (within.comparePoint(last, last.data.length) < 0)
        return null;
    return [shownOffsetOf(run, within.startContainer, within.startOffset),
            shownOffsetOf(run, within.endContainer, within.endOffset)];
}

// The matches of `search` in `run` between `from` and `to`, each as edits of its text nodes
// by `edit(node, start, end, text)` in the node's own offsets; gives back how many. The
// search goes on after each match, so a replacement holding the text is not searched again.
// A match across elements leaves its replacement in the first text of it.
function replaceInRun(run, search, from, to, replacement, edit) {
    const text = run.text;
    const haystack = search.matchCase ? text : foldCase(text);
    const length = search.wanted.length;
    const find = at => findForward(text, haystack, search.wanted, at, to, search.wholeWord);
    let count = 0;
    for (let at = find(from); at >= 0; at = find(at + length)) {
        const start = joinedAt(run, at, false);
        const end = joinedAt(run, at + length, true);
        let first = true;
        for (let i = nodeHolding(run, start); run.starts[i] < end; ++i) {
            const begins = run.starts[i];
            const ends = run.starts[i + 1];
            if (ends <= start)
                continue;
            edit(run.nodes[i], Math.max(start, begins) - begins, Math.min(end, ends) - begins,
                 first ? replacement : '');
            first = false;
        }
        ++count;
    }
    return count;
}

// The longest part of `wanted` without a blank: every match holds it as it stands in the
// texts of the page.
function longestPiece(wanted) {
    return wanted.split(' ').reduce((longest, piece) =>
        piece.length > longest.length ? piece : longest, '');
}

// Every match of `needle` in the body's shown text (or only inside `within`, a range)
// becomes `replacement`, as one step of the history. The body is searched run by run of its
// shown text (what lies between two blocks), so a large page is never laid out as one text.
// Gives back the number of replacements.
function replaceAll(needle, replacement, flags, within) {
    if (needle === '')
        return 0;
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    const matchCase = (flags & 4) !== 0;
    const wanted = searchText(needle);
    const search = {
        matchCase: matchCase,
        wanted: matchCase ? wanted : foldCase(wanted),
        wholeWord: (flags & 2) !== 0,
    };
    const fold = matchCase ? text => text : foldCase;
    const limits = within && !within.collapsed ? within : null;
    const edits = new Map(); // text node -> [[start, end, text]] in the node's own offsets
    const edit = (node, start, end, text) => {
        if (!edits.has(node))
            edits.set(node, []);
        edits.get(node).push([start, end, text]);
    };
    let count = 0;
    eachShownRun(body(), longestPiece(search.wanted), fold, run => {
        const limit = runLimits(run, limits);
        if (limit === 'after')
            return true;
        if (limit)
            count += replaceInRun(run, search, limit[0], limit[1], replacement, edit);
        return false;
    });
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

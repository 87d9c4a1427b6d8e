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
    for (let at = haystack.lastIndexOf(wanted, end - wanted.length); at >= lowest;
         at = haystack.lastIndexOf(wanted, at - 1)) {
        if (!wholeWord || isWholeWord(text, at, wanted.length))
            return at;
        if (at === 0)
            break;
    }
    return -1;
}

function findText(range, needle, count, flags) {
    if (needle === '')
        return false;
    const index = textIndex(document.body);
    const matchCase = (flags & 4) !== 0;
    const wholeWord = (flags & 2) !== 0;
    const haystack = matchCase ? index.text : index.text.toLowerCase();
    const wanted = matchCase ? needle : needle.toLowerCase();
    const from = offsetOf(index, range.startContainer, range.startOffset);
    const to = range.collapsed ? null : offsetOf(index, range.endContainer, range.endOffset);
    const backward = count < 0;
    const found = backward ? findBackward(index.text, haystack, wanted, from, to, wholeWord)
                           : findForward(index.text, haystack, wanted, from, to, wholeWord);
    if (found < 0)
        return false;
    const start = pointAt(index, found, false);
    const end = pointAt(index, found + wanted.length, true);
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

// The number of the text node that holds position `at` of the index's text.
function nodeAt(index, at) {
    let low = 0;
    let high = index.starts.length - 1;
    while (low < high) {
        const middle = (low + high + 1) >> 1;
        if (index.starts[middle] <= at)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Every match of `needle` in the body's text (or only inside `within`, a range) becomes
// `replacement`, as one step of the history; the search goes on after each replacement, so
// a replacement holding the text is not searched again. A match across elements leaves its
// replacement in the first text of it. Gives back the number of replacements.
function replaceAll(needle, replacement, flags, within) {
    if (needle === '')
        return 0;
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    const index = textIndex(body());
    const matchCase = (flags & 4) !== 0;
    const wholeWord = (flags & 2) !== 0;
    const haystack = matchCase ? index.text : index.text.toLowerCase();
    const wanted = matchCase ? needle : needle.toLowerCase();
    const limited = within && !within.collapsed;
    const from = limited ? offsetOf(index, within.startContainer, within.startOffset) : 0;
    const to = limited ? offsetOf(index, within.endContainer, within.endOffset) : null;
    const edits = new Map(); // node number -> [[start, end, text]] in the node's own offsets
    let count = 0;
    for (let at = findForward(index.text, haystack, wanted, from, to, wholeWord); at >= 0;
         at = findForward(index.text, haystack, wanted, at + wanted.length, to, wholeWord)) {
        const end = at + wanted.length;
        let first = true;
        for (let i = nodeAt(index, at); i < index.nodes.length && index.starts[i] < end; ++i) {
            const node = index.nodes[i];
            const start = index.starts[i];
            if (start + node.data.length <= at)
                continue;
            if (!edits.has(i))
                edits.set(i, []);
            edits.get(i).push([Math.max(at, start) - start, Math.min(end, start + node.data.length) - start,
                               first ? replacement : '']);
            first = false;
        }
        ++count;
    }
    if (count === 0)
        return 0;
    // The texts change in place: handles, ranges and the engine's history keep their nodes.
    const texts = [];
    edits.forEach((list, i) => {
        const node = index.nodes[i];
        let data = node.data;
        for (const [start, end, text] of list.slice().reverse())
            data = data.slice(0, start) + text + data.slice(end);
        texts.push([node, node.data, data]);
    });
    const undo = () => texts.forEach(([node, before]) => { node.data = before; });
    const redo = () => texts.forEach(([node, , after]) => { node.data = after; });
    recordLateChange([{ undo: undo, redo: redo }], new Set(texts.map(([node]) => node)), index);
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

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
    return { nodes: nodes, starts: starts, text: text };
}

function offsetOf(index, container, offset) {
    if (container.nodeType === Node.TEXT_NODE) {
        const i = index.nodes.indexOf(container);
        if (i >= 0)
            return index.starts[i] + offset;
    }
    const probe = document.createRange();
    probe.setStart(container, offset);
    let position = index.text.length;
    for (let i = 0; i < index.nodes.length; ++i) {
        if (probe.comparePoint(index.nodes[i], 0) >= 0) {
            position = index.starts[i];
            break;
        }
    }
    return position;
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
    let found = -1;
    if (!backward) {
        const limit = to === null ? haystack.length : to;
        for (let at = haystack.indexOf(wanted, from); at >= 0 && at + wanted.length <= limit;
             at = haystack.indexOf(wanted, at + 1)) {
            if (!wholeWord || isWholeWord(index.text, at, wanted.length)) {
                found = at;
                break;
            }
        }
    } else {
        const end = to === null ? from : to;
        const lowest = to === null ? 0 : from;
        for (let at = haystack.lastIndexOf(wanted, end - wanted.length); at >= lowest;
             at = haystack.lastIndexOf(wanted, at - 1)) {
            if (!wholeWord || isWholeWord(index.text, at, wanted.length)) {
                found = at;
                break;
            }
            if (at === 0)
                break;
        }
    }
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

Object.assign(OPS, {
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

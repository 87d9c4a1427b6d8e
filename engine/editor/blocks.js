// Paragraph formats: the block the caret stands in, the blocks of the selection made another
// kind, the caret's elements from the body down, and a tag taken away with its content kept.

// The kinds a block can be made; a block of one of them changes its tag.
const FORMATS = new Set(['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'PRE', 'BLOCKQUOTE',
                         'ADDRESS']);
// Blocks that hold blocks: they stay as they are, and the run of text in them that the
// selection touches goes into a new block of the kind asked for.
const HOLDERS = new Set(['BODY', 'DIV', 'LI', 'TD', 'TH', 'DD', 'DT', 'CAPTION', 'CENTER',
                         'FIELDSET', 'LEGEND', 'FORM', 'ARTICLE', 'ASIDE', 'SECTION', 'NAV',
                         'HEADER', 'FOOTER', 'MAIN', 'FIGURE', 'FIGCAPTION', 'DETAILS',
                         'SUMMARY', 'DIALOG', 'HGROUP']);
// Blocks whose own text no block may wrap (the parser would move it out on the next load)
// or that end a run of text without holding it.
const OTHER_BLOCKS = new Set(['TABLE', 'TBODY', 'THEAD', 'TFOOT', 'TR', 'COLGROUP', 'UL', 'OL',
                              'DL', 'MENU', 'DIR', 'HR', 'LISTING', 'XMP', 'PLAINTEXT']);
// Text that is no block's content: a control's, a script's, the head's.
const NOT_BLOCK_TEXT = 'textarea, select, option, script, style, title, noscript, template';

function isBlockElement(node) {
    return node.nodeType === Node.ELEMENT_NODE &&
        (FORMATS.has(node.tagName) || HOLDERS.has(node.tagName) || OTHER_BLOCKS.has(node.tagName));
}

// What changing the block of `leaf` changes: { block } for a block of a format kind, or
// { holder, first, last } for the run of siblings (between blocks) in a holder; null for a
// leaf outside the body, in a control's text or directly in a table or a list.
function blockTarget(leaf) {
    const body = document.body;
    if (!body || !body.contains(leaf) || leaf === body)
        return null;
    const start = leaf.nodeType === Node.ELEMENT_NODE ? leaf : leaf.parentElement;
    if (!start || start.closest(NOT_BLOCK_TEXT))
        return null;
    let child = leaf;
    for (let el = leaf.parentElement; el; child = el, el = el.parentElement) {
        if (FORMATS.has(el.tagName))
            return { block: el };
        if (OTHER_BLOCKS.has(el.tagName))
            return null;
        if (HOLDERS.has(el.tagName))
            return runAround(el, child);
    }
    return null;
}

function runAround(holder, child) {
    if (isBlockElement(child))
        return null;
    let first = child;
    while (first.previousSibling && !isBlockElement(first.previousSibling))
        first = first.previousSibling;
    let last = child;
    while (last.nextSibling && !isBlockElement(last.nextSibling))
        last = last.nextSibling;
    return { holder: holder, first: first, last: last };
}

// Whether the leaf shows something of its own: letters, a picture, a control.
function showsContent(node) {
    if (node.nodeType === Node.TEXT_NODE)
        return /\S/.test(node.data);
    return node.nodeType === Node.ELEMENT_NODE && !isOurs(node) && node.tagName !== 'BR' &&
        !isBlockElement(node);
}

// The leaves the selection takes in: the caret's own, or every one the range holds part of.
function selectedLeaves(range) {
    if (range.collapsed) {
        const container = range.startContainer;
        if (container.nodeType !== Node.ELEMENT_NODE)
            return [container];
        const at = container.childNodes[range.startOffset] ||
            container.childNodes[range.startOffset - 1];
        return [at && !isBlockElement(at) ? at : container];
    }
    const root = range.commonAncestorContainer;
    if (root.nodeType !== Node.ELEMENT_NODE)
        return [root];
    const leaves = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.firstChild || !range.intersectsNode(node) || !showsContent(node))
            continue;
        // A range that only touches a text's edge takes none of it.
        if (node === range.endContainer && range.endOffset === 0)
            continue;
        if (node === range.startContainer && node.nodeType === Node.TEXT_NODE &&
            range.startOffset === node.data.length)
            continue;
        leaves.push(node);
    }
    return leaves;
}

// The targets of the selection in the page's order, each once.
function selectedTargets(range) {
    const seen = new Set();
    const targets = [];
    for (const leaf of selectedLeaves(range)) {
        const target = blockTarget(leaf);
        const key = target ? target.block || target.first : null;
        if (key && !seen.has(key)) {
            seen.add(key);
            targets.push(target);
        }
    }
    return targets;
}

// The kind of the block the caret stands in ("p", "h1" …), empty where it is none of them.
function caretBlock() {
    const sel = document.getSelection();
    if (!sel || sel.rangeCount === 0)
        return '';
    const range = sel.getRangeAt(0).cloneRange();
    range.collapse(true);
    const target = selectedTargets(range)[0];
    return target && target.block ? target.block.tagName.toLowerCase() : '';
}

function formatTag(tag) {
    const name = String(tag === null || tag === undefined ? '' : tag).toUpperCase();
    if (!FORMATS.has(name))
        throw fail('«' + tag + '» no es un formato de párrafo.');
    return name;
}

// An element of `tag` with the attributes of `from`, any name the parser took included.
function renamedCopy(from, tag) {
    const made = document.createElement(tag);
    for (const attr of Array.from(from.attributes))
        made.setAttributeNode(attr.cloneNode(true));
    return made;
}

// A boundary of the selection by a node that survives the change: a text where it can be
// named by one, since moving elements about collapses a range held on them.
function lastingPoint(container, offset) {
    if (container.nodeType === Node.ELEMENT_NODE) {
        const after = container.childNodes[offset];
        const before = container.childNodes[offset - 1];
        if (after && after.nodeType === Node.TEXT_NODE)
            return [after, 0];
        if (before && before.nodeType === Node.TEXT_NODE)
            return [before, before.data.length];
    }
    return [container, offset];
}

function keptSelection() {
    const range = document.getSelection().getRangeAt(0);
    return {
        start: lastingPoint(range.startContainer, range.startOffset),
        end: lastingPoint(range.endContainer, range.endOffset),
    };
}

function restoreSelection(kept, renamed) {
    const place = ([node, offset]) => {
        const now = renamed.get(node) || node;
        const length = now.nodeType === Node.TEXT_NODE ? now.data.length : now.childNodes.length;
        return [now, Math.min(offset, length)];
    };
    const start = place(kept.start);
    const end = place(kept.end);
    if (!start[0].isConnected || !end[0].isConnected)
        return;
    const range = document.createRange();
    range.setStart(start[0], start[1]);
    range.setEnd(end[0], end[1]);
    const sel = document.getSelection();
    sel.removeAllRanges();
    sel.addRange(range);
}

function changeTarget(target, tag, changes, renamed) {
    if (target.block) {
        const old = target.block;
        if (old.tagName === tag || !old.parentNode)
            return false;
        const made = renamedCopy(old, tag);
        changes.touch(old.parentNode, true);
        changes.touch(old, true);
        changes.touch(made, true);
        made.append(...Array.from(old.childNodes));
        old.replaceWith(made);
        renamed.set(old, made);
        return true;
    }
    const made = document.createElement(tag);
    changes.touch(target.holder, true);
    changes.touch(made, true);
    const run = [];
    for (let node = target.first; node; node = node.nextSibling) {
        run.push(node);
        if (node === target.last)
            break;
    }
    target.holder.insertBefore(made, target.first);
    made.append(...run);
    return true;
}

// Makes every block of the selection a block of `tag`, as one step of the history; false
// when each already was one (nothing changes then).
function formatBlock(tag) {
    const name = formatTag(tag);
    prepareNativeEdit();
    clearControl();
    const sel = document.getSelection();
    const targets = selectedTargets(sel.getRangeAt(0));
    if (targets.length === 0)
        return false;
    const kept = keptSelection();
    const renamed = new Map();
    const changes = changeRecorder();
    try {
        let changed = false;
        for (const target of targets)
            changed = changeTarget(target, name, changes, renamed) || changed;
        if (!changed)
            return false;
        restoreSelection(kept, renamed);
        recordChange(changes.actions());
    } catch (e) {
        changes.restore();
        throw e;
    }
    return true;
}

// The caret's elements from the body down to the innermost (the control-selected object at
// the end, when there is one), each as [handle, tag name in lower case].
function caretPath() {
    const el = selectionElement();
    const path = [];
    if (!el || !document.body || !document.body.contains(el))
        return path;
    for (let at = el; at; at = at.parentElement) {
        if (!isOurs(at))
            path.unshift([handleOf(at), at.tagName.toLowerCase()]);
        if (at === document.body)
            break;
    }
    return path;
}

// Selects `el`: an object as the control selection, any other element its content.
function selectElement(el) {
    if (!document.body || !document.body.contains(el) || isOurs(el))
        throw fail('El elemento ya no está en la página.');
    if (OBJECT_TAGS.has(el.tagName)) {
        selectControl(el, false);
        return true;
    }
    clearControl();
    const range = document.createRange();
    range.selectNodeContents(el);
    const sel = document.getSelection();
    sel.removeAllRanges();
    sel.addRange(range);
    return true;
}

// Takes `el` out of the page and leaves its content in its place, as one step of the history.
function removeTag(el) {
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    if (!document.body || !document.body.contains(el) || el === document.body || isOurs(el))
        throw fail('La etiqueta «' + el.tagName.toLowerCase() + '» no se puede quitar.');
    if (control === el)
        clearControl();
    ensureSelection();
    const parent = el.parentNode;
    const index = Array.prototype.indexOf.call(parent.childNodes, el);
    // A boundary held on the element itself goes to where its content comes to stand.
    const kept = keptSelection();
    for (const point of [kept.start, kept.end]) {
        if (point[0] === el)
            point.splice(0, 2, parent, index + point[1]);
    }
    const changes = changeRecorder();
    try {
        changes.touch(parent, true);
        changes.touch(el, true);
        unwrap(el);
        restoreSelection(kept, new Map());
        recordChange(changes.actions());
    } catch (e) {
        changes.restore();
        throw e;
    }
    return true;
}

Object.assign(OPS, {
    formatBlock: a => formatBlock(a.value),
    caretPlace: () => ({ block: caretBlock(), path: caretPath() }),
    selectElement: a => selectElement(resolve(a.element)),
    removeTag: a => removeTag(resolve(a.element)),
});

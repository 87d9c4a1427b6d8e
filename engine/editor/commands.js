// The editing commands that act at the selection: the engine's own, bookmarks, links,
// pictures and absolute position.

function selectionElement() {
    const sel = document.getSelection();
    if (control && control.isConnected && selectionIsControl())
        return control;
    if (!sel || sel.rangeCount === 0)
        return null;
    let node = sel.getRangeAt(0).commonAncestorContainer;
    if (node.nodeType !== Node.ELEMENT_NODE)
        node = node.parentElement;
    return node;
}

function closestAt(selector) {
    const el = selectionElement();
    return el && el.closest ? el.closest(selector) : null;
}

function absolutePosition(on) {
    const el = selectionElement();
    if (!el || el === document.body || el === document.documentElement)
        throw fail('No hay ningún objeto seleccionado.');
    if (toBoolean(on, 'AbsolutePosition')) {
        const left = el.offsetLeft;
        const top = el.offsetTop;
        el.style.position = 'absolute';
        el.style.left = left + 'px';
        el.style.top = top + 'px';
    } else {
        el.style.removeProperty('position');
        el.style.removeProperty('left');
        el.style.removeProperty('top');
        if (el.getAttribute('style') === '')
            el.removeAttribute('style');
    }
    return true;
}

function createBookmark(name) {
    const text = name === null || name === undefined ? '' : String(name);
    if (text === '')
        return false;
    prepareInsertion();
    const sel = document.getSelection();
    if (sel.isCollapsed) {
        const anchor = document.createElement('a');
        anchor.setAttribute('name', text);
        insertNode(anchor, null);
        return true;
    }
    // Wrap the selection the way a link wraps it, then turn the links into named anchors.
    const marker = 'about:zarvela-bookmark-' + docKey + '-' + nextId++;
    document.execCommand('createLink', false, marker);
    for (const a of Array.from(document.querySelectorAll('a[href]'))) {
        if (a.getAttribute('href') === marker) {
            a.removeAttribute('href');
            a.setAttribute('name', text);
        }
    }
    return true;
}

function unwrap(el) {
    const parent = el.parentNode;
    while (el.firstChild)
        parent.insertBefore(el.firstChild, el);
    parent.removeChild(el);
}

// Beyond this many nodes of a selection, an anchor is taken to be among them.
const ANCHOR_WALK_LIMIT = 4000;

// The node after `node` and all it holds, in document order; null at the end.
function nodeAfterSubtree(node) {
    for (; node; node = node.parentNode) {
        if (node.nextSibling)
            return node.nextSibling;
    }
    return null;
}

// The first node at or after a boundary point of a range, in document order.
function nodeFrom(container, offset) {
    if (!(container instanceof CharacterData) && offset < container.childNodes.length)
        return container.childNodes[offset];
    return nodeAfterSubtree(container);
}

// Whether unBookmark finds an anchor: one around the selection or one the selection touches.
// It runs at every move of the selection, so it goes through the nodes of the selection only,
// in document order from its start to its end and comparing nothing (the engine compares a
// point with another by counting siblings: on a long page, once per node, that took seconds);
// and through no more than ANCHOR_WALK_LIMIT of them, so that a whole large page selected
// costs no more than a small part of it (unBookmark, which runs once, then finds out).
function selectionTouchesAnchor() {
    if (closestAt('a'))
        return true;
    const sel = document.getSelection();
    if (!sel || sel.rangeCount === 0 || sel.getRangeAt(0).collapsed)
        return false;
    const range = sel.getRangeAt(0);
    const elementOf = node => node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    for (const node of [range.startContainer, range.endContainer]) {
        const el = elementOf(node);
        if (el && el.closest('a'))
            return true;
    }
    // Every node from the start on up to `end` begins inside the selection.
    const end = nodeFrom(range.endContainer, range.endOffset);
    let node = nodeFrom(range.startContainer, range.startOffset);
    for (let walked = 0; node && node !== end; ++walked) {
        const anchor = node.nodeType === Node.ELEMENT_NODE && node.localName === 'a';
        if (anchor || walked >= ANCHOR_WALK_LIMIT)
            return true;
        node = node.firstChild || nodeAfterSubtree(node);
    }
    return false;
}

function unBookmark() {
    const sel = document.getSelection();
    if (!sel || sel.rangeCount === 0)
        return false;
    const range = sel.getRangeAt(0);
    const anchors = new Set();
    const around = closestAt('a');
    if (around)
        anchors.add(around);
    for (const a of Array.from(document.getElementsByTagName('a'))) {
        if (range.intersectsNode(a) && !range.collapsed)
            anchors.add(a);
    }
    if (anchors.size === 0)
        return false;
    // One step of the history, like every change of the page.
    const changes = changeRecorder();
    try {
        anchors.forEach(a => {
            changes.touch(a.parentNode, true);
            changes.touch(a, true);
            unwrap(a);
        });
        recordChange(changes.actions());
    } catch (e) {
        changes.restore();
        throw e;
    }
    return true;
}

function linkAtSelection() {
    const a = closestAt('a[href]');
    return a ? { href: a.getAttribute('href') || '' } : null;
}

// The attributes of a picture's look its dialog shows and a new picture may be given.
const PICTURE_LOOK = ['width', 'height', 'border', 'align', 'hspace', 'vspace'];

function imageAtSelection() {
    const el = selectionElement();
    if (!el || el.tagName !== 'IMG')
        return null;
    const look = {};
    for (const name of PICTURE_LOOK) {
        if (el.hasAttribute(name))
            look[name] = el.getAttribute(name);
    }
    return {
        src: el.getAttribute('src') || '',
        alt: el.getAttribute('alt') || '',
        hasAlt: el.hasAttribute('alt'),
        look: look,
        naturalWidth: el.naturalWidth || 0,
        naturalHeight: el.naturalHeight || 0,
        element: handleOf(el),
    };
}

function createLink(href) {
    prepareNativeEdit();
    const sel = document.getSelection();
    const existing = closestAt('a[href]');
    if (sel.isCollapsed && existing) {
        const range = document.createRange();
        range.selectNode(existing);
        sel.removeAllRanges();
        sel.addRange(range);
    }
    if (sel.isCollapsed) {
        const a = document.createElement('a');
        a.setAttribute('href', String(href));
        a.textContent = String(href);
        insertMarkup(a.outerHTML, 'a');
        return true;
    }
    return document.execCommand('createLink', false, String(href));
}

function insertImage(src, alt, look) {
    prepareNativeEdit();
    const img = document.createElement('img');
    img.setAttribute('src', String(src));
    if (alt !== null && alt !== undefined && String(alt) !== '')
        img.setAttribute('alt', String(alt));
    // Only the look's own attributes, in their order: a name from outside makes none.
    const given = look && typeof look === 'object' ? look : {};
    for (const name of PICTURE_LOOK) {
        const value = Object.prototype.hasOwnProperty.call(given, name) ? given[name] : null;
        if (value !== null && value !== undefined && String(value).trim() !== '')
            img.setAttribute(name, String(value));
    }
    const inserted = insertMarkup(img.outerHTML, 'img');
    selectControl(inserted, false);
    return handleOf(inserted);
}

function native(name, value) {
    if (!designOn() && name !== 'selectAll' && name !== 'copy')
        throw fail('La página no está en modo de diseño.');
    if (control && control.isConnected)
        selectControl(control, false);
    if (name !== 'undo' && name !== 'redo' && name !== 'selectAll')
        ensureSelection();
    const hasValue = value !== null && value !== undefined;
    const historyCommand = name === 'undo' || name === 'redo';
    if (historyCommand)
        beginHistory(name === 'redo');
    const done = document.execCommand(name, false, hasValue ? String(value) : undefined);
    if (historyCommand)
        endHistory(false);
    return done;
}

// Up to `count` steps of the history one way, in one request; stops where the history ends,
// so that a burst of Undo keys costs one call and an Undo with nothing to undo nothing more.
function stepHistory(redo, count) {
    const wanted = Math.max(0, Math.min(Number(count) || 0, 10000));
    let done = 0;
    while (done < wanted && native(redo ? 'redo' : 'undo'))
        ++done;
    return done;
}

// ---- what the program's commands can do now --------------------------------------------

// The program enables its Undo, Redo, Cut, Copy and "Eliminar Ancla/Hipervinculo" from this,
// which every answer carries and a message brings whenever the user's own editing or a move
// of the selection changes it: the program never has to ask. `seq` orders the two ways, whose
// deliveries may overtake one another.
let stateSeq = 0;
let lastState = '';

function commandState() {
    const sel = document.getSelection();
    const design = designOn();
    const selected = (control && control.isConnected && selectionIsControl()) ||
        (!!sel && sel.rangeCount > 0 && !sel.getRangeAt(0).collapsed);
    const state = {
        undo: design && document.queryCommandEnabled('undo'),
        redo: design && document.queryCommandEnabled('redo'),
        cut: design && selected,
        copy: selected,
        unlink: selectionTouchesAnchor(),
    };
    lastState = JSON.stringify(state);
    state.page = docKey;
    state.seq = ++stateSeq;
    return state;
}

// The state, when it may have changed and nobody asked.
function reportCommandState() {
    const before = lastState;
    let state = null;
    try {
        state = commandState();
    } catch (e) {
        return; // a page without a body yet
    }
    if (lastState !== before)
        send('commandState', [state]);
}

// Reading the selection right after a change makes the engine lay the page out at once, ahead
// of its own time (a third of a second on a 10 MB page): the state is read once the page has
// been drawn, when that costs nothing.
let reportPending = false;

function reportAfterDrawing() {
    if (reportPending)
        return;
    reportPending = true;
    requestAnimationFrame(() => setTimeout(() => {
        reportPending = false;
        reportCommandState();
    }, 0));
}

// What a change of ours makes sure of without reading anything: a step to take back and none
// to make again; the rest follows once the page is drawn.
function changedCommandState() {
    const state = Object.assign(JSON.parse(lastState || '{}'), { undo: designOn(), redo: false });
    lastState = JSON.stringify(state);
    state.page = docKey;
    state.seq = ++stateSeq;
    reportAfterDrawing();
    return state;
}

// What the user types and drops changes the history without always moving the selection.
document.addEventListener('input', reportAfterDrawing, true);

Object.assign(OPS, {
    native: a => native(a.name, a.value),
    stepHistory: a => stepHistory(Boolean(a.redo), a.count),
    absolutePosition: a => absolutePosition(a.value),
    createBookmark: a => createBookmark(a.value),
    unBookmark: () => unBookmark(),
    createLink: a => createLink(a.value),
    insertImage: a => insertImage(a.src, a.alt, a.look),
    linkAtSelection: () => linkAtSelection(),
    imageAtSelection: () => imageAtSelection(),
});

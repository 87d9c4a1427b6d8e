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

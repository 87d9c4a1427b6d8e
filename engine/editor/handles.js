// The editor's side of the page. Runs in the application's isolated world: it shares the
// document with the page but none of the page's script globals, and the page cannot see it.
// Everything it adds for its own work lives outside the document tree (an adopted style sheet,
// maps of handles), so the serialized page never carries it.
//
// The files of the editor are joined at load into one function and share its scope; this one
// comes first and holds the state the others use: handles of elements and ranges, the
// channel to the program, and the control selection.

const docKey = Math.random().toString(36).slice(2, 10);
let nextId = 1;
const records = new Map(); // handle id -> { el, attached }
const idOf = new WeakMap(); // element -> handle id
const ranges = new Map(); // range id -> Range
let bridge = null;
let modified = false; // changed since it was loaded or last saved
const pending = [];
let control = null; // the control-selected object
let sheet = null;

// What the program can ask of the page, by name; each file adds the operations of its concern.
const OPS = {};

const OBJECT_TAGS = new Set(['INPUT', 'BUTTON', 'SELECT', 'TEXTAREA', 'IMG', 'IFRAME',
                             'MARQUEE', 'FIELDSET', 'TABLE']);
// Objects whose whole content is theirs: what is inside a button, a list or a marquee is
// edited through that object's dialog, so a click on it means the object.
const CONTAINERS = 'button, select, marquee';
// The engine gives disabled form controls no mouse events at all. In the design view they let
// the pointer through to what lies beneath, and the editor finds them by their place. What is
// inside a disabled fieldset still takes the mouse, unless it is a disabled control itself.
const DISABLED_CONTROLS = 'input:disabled, button:disabled, select:disabled, ' +
    'textarea:disabled, fieldset:disabled';
const DISABLED_RULES = 'fieldset:disabled * { pointer-events: auto !important; }\n' +
    DISABLED_CONTROLS + ', button:disabled * { pointer-events: none !important; }\n';
let disabledPassThrough = false; // whether our sheet lets disabled controls through
const FORM_CONTROLS = 'input, button, select, textarea, fieldset';

function fail(message) {
    return new Error(message);
}

// ---- handles -------------------------------------------------------------------------

function handleOf(el) {
    if (!el || el.nodeType !== Node.ELEMENT_NODE)
        return null;
    let id = idOf.get(el);
    if (!id) {
        id = docKey + ':' + nextId++;
        idOf.set(el, id);
        records.set(id, { el: el, attached: el.isConnected });
    }
    return id;
}

function resolve(id) {
    if (typeof id !== 'string' || id === '')
        throw fail('No se ha indicado ningún elemento.');
    const record = records.get(id);
    if (!record)
        throw fail('El elemento no pertenece a la página actual.');
    if (record.el.isConnected)
        record.attached = true;
    else if (record.attached)
        throw fail('El elemento ya no está en la página.');
    return record.el;
}

function resolveRange(id) {
    const range = ranges.get(id);
    if (!range)
        throw fail('El rango de texto no pertenece a la página actual.');
    return range;
}

function keepRange(range) {
    const id = docKey + ':r' + nextId++;
    ranges.set(id, range);
    return id;
}

// ---- events to the program -----------------------------------------------------------

function send(name, args) {
    if (bridge)
        bridge[name].apply(bridge, args);
    else
        pending.push([name, args]);
}

function connectBridge() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) {
        setTimeout(connectBridge, 10);
        return;
    }
    const channel = new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.zarvelaBridge;
        while (pending.length) {
            const item = pending.shift();
            bridge[item[0]].apply(bridge, item[1]);
        }
    });
    ignoreAnswersOfTheDocumentBefore(channel);
}

// The program answers each call on the transport of the frame, not of the document that
// made it: after a reload, an answer to the document before can arrive here, under a number
// this channel never gave out.
function ignoreAnswersOfTheDocumentBefore(channel) {
    const handle = channel.handleResponse;
    channel.handleResponse = function (message) {
        if (typeof channel.execCallbacks[message.id] === 'function')
            handle.call(channel, message);
    };
}

function designOn() {
    return document.designMode === 'on';
}

// ---- control selection ---------------------------------------------------------------

function pathSelector(el) {
    const parts = [];
    for (let node = el; node && node !== document.documentElement; node = node.parentElement)
        parts.unshift(':nth-child(' + (Array.prototype.indexOf.call(node.parentElement.children, node) + 1) + ')');
    return ':root' + parts.map(p => ' > ' + p).join('');
}

function hasFormControls() {
    return FORM_CONTROLS.split(', ').some(tag => document.getElementsByTagName(tag).length > 0);
}

// A design page without form controls has none of the rules for them, until a control comes
// in (pasted, put in by a plan or the program): only what is added is looked at, so typing
// into a large page costs nothing.
let watchingForControls = false;
const controlWatch = new MutationObserver(function (changes) {
    const isControl = node => node.nodeType === Node.ELEMENT_NODE &&
        (node.matches(FORM_CONTROLS) || node.querySelector(FORM_CONTROLS) !== null);
    if (changes.some(change => Array.prototype.some.call(change.addedNodes, isControl)))
        refreshStyles();
});

function watchForControls(on) {
    if (on === watchingForControls)
        return;
    watchingForControls = on;
    if (on)
        controlWatch.observe(document, { childList: true, subtree: true });
    else
        controlWatch.disconnect();
}

// Our look in the page (the selected object's outline, frames and disabled controls that do
// not take the mouse in design mode) lives in a style sheet adopted by the document, which is
// no part of the page's markup. It is only made once there is something to show: adding a
// style sheet to a large page makes the engine restyle all of it.
function refreshStyles() {
    let rules = '';
    if (designOn() && document.getElementsByTagName('iframe').length > 0)
        rules += 'iframe { pointer-events: none !important; }\n';
    disabledPassThrough = designOn() && hasFormControls();
    watchForControls(designOn() && !disabledPassThrough);
    if (disabledPassThrough)
        rules += DISABLED_RULES;
    if (control && control.isConnected)
        rules += pathSelector(control) +
            ' { outline: 2px dashed #3169c6 !important; outline-offset: 1px !important; }\n';
    watchFields();
    scheduleFieldMarkers();
    if (!sheet && rules === '')
        return;
    if (!sheet) {
        sheet = new CSSStyleSheet();
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    }
    sheet.replaceSync(rules);
}

function selectionIsControl() {
    const sel = document.getSelection();
    if (!control || !sel || sel.rangeCount !== 1)
        return false;
    const r = sel.getRangeAt(0);
    const parent = control.parentNode;
    const index = Array.prototype.indexOf.call(parent.childNodes, control);
    return r.startContainer === parent && r.endContainer === parent &&
        r.startOffset === index && r.endOffset === index + 1;
}

function selectControl(el, notify) {
    if (!control)
        watcher.observe(document, { childList: true, subtree: true });
    control = el;
    const sel = document.getSelection();
    const range = document.createRange();
    range.selectNode(el);
    sel.removeAllRanges();
    sel.addRange(range);
    refreshStyles();
    if (notify)
        send('controlSelect', [handleOf(el)]);
}

function clearControl() {
    if (!control)
        return;
    control = null;
    watcher.disconnect();
    refreshStyles();
}

// The frame or disabled control under the pointer: neither takes the mouse in design mode, so
// the event names what lies beneath, or something inside a disabled fieldset that does.
function passThroughUnder(event) {
    if (!designOn())
        return null;
    const found = disabledPassThrough
        ? document.querySelectorAll('iframe, ' + DISABLED_CONTROLS)
        : document.getElementsByTagName('iframe');
    const x = event.clientX;
    const y = event.clientY;
    for (let i = found.length - 1; i >= 0; --i) {
        const r = found[i].getBoundingClientRect();
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
            !found[i].contains(event.target))
            return found[i];
    }
    return null;
}

function enclosingObject(node) {
    if (!node || node.nodeType !== Node.ELEMENT_NODE)
        return null;
    return node.closest(CONTAINERS) || (OBJECT_TAGS.has(node.tagName) ? node : null);
}

function objectUnder(event) {
    return fieldUnder(event) || enclosingObject(passThroughUnder(event) || event.target);
}

function sourceOf(event) {
    return objectUnder(event) || event.target;
}

window.addEventListener('mousedown', function (event) {
    if (!designOn())
        return;
    const object = objectUnder(event);
    if (object) {
        event.preventDefault();
        if (object !== control || !selectionIsControl())
            selectControl(object, true);
    } else {
        clearControl();
    }
}, true);

window.addEventListener('dblclick', function (event) {
    if (!designOn())
        return;
    const object = objectUnder(event);
    if (object)
        selectControl(object, false);
    send('doubleClick', [handleOf(sourceOf(event))]);
}, true);

// A control in the design view is an object being edited, never one at work: no box is
// ticked, no file chooser or picker opens, no form is sent, no details element opens.
window.addEventListener('click', function (event) {
    if (designOn())
        event.preventDefault();
}, true);

// The engine's request for its menu follows the event and carries the misspelt word it
// finds in the selection (a right-click on such a word selects it first); the program shows
// its own menu then, and asks for what was noted here: the element and the word under the
// mouse, which tell whether the engine's word is the one clicked.
let menuSource = null;
let menuWord = '';
window.addEventListener('contextmenu', function (event) {
    menuSource = designOn() ? sourceOf(event) : null;
    menuWord = menuSource ? wordAt(event.clientX, event.clientY) : '';
}, true);

const WORD_LETTER = /[\p{L}\p{M}\p{N}'\u2019-]/u;

// The word of the text drawn at the point, or '' where no word is drawn there.
function wordAt(x, y) {
    const point = document.caretRangeFromPoint(x, y);
    if (!point || point.startContainer.nodeType !== Node.TEXT_NODE)
        return '';
    const node = point.startContainer;
    const text = node.data;
    let start = point.startOffset;
    let end = start;
    while (start > 0 && WORD_LETTER.test(text[start - 1]))
        start--;
    while (end < text.length && WORD_LETTER.test(text[end]))
        end++;
    if (start === end)
        return '';
    const range = document.createRange();
    range.setStart(node, start);
    range.setEnd(node, end);
    const box = range.getBoundingClientRect();
    const inside = x >= box.left - 1 && x <= box.right + 1 && y >= box.top && y <= box.bottom;
    return inside ? text.slice(start, end) : '';
}

function onSelectionChange() {
    reportAfterDrawing();
    if (!designOn())
        return;
    if (control && !selectionIsControl())
        clearControl();
    send('selectionChange', []);
}
// document.open() drops the document's listeners, so writeDocument adds this one again.
document.addEventListener('selectionchange', onSelectionChange);

// Watches the page only while an object is selected, so that loading a page costs nothing.
const watcher = new MutationObserver(function () {
    if (control && !control.isConnected)
        clearControl();
    else if (control)
        refreshStyles();
});

Object.assign(OPS, {
    ping: () => docKey,
    // The same selection again: the engine checks the text around it anew, as after a
    // move of the caret.
    reselect: () => {
        const sel = document.getSelection();
        if (sel.rangeCount === 0)
            return false;
        const range = sel.getRangeAt(0);
        sel.removeAllRanges();
        sel.addRange(range);
        return true;
    },
    takeMenuSource: () => {
        const source = menuSource;
        menuSource = null;
        if (!source || !source.isConnected)
            return null;
        return { element: handleOf(source), word: menuWord };
    },
    controlSelection: () => control && control.isConnected && selectionIsControl() ? handleOf(control) : null,
    selectControl: a => { selectControl(resolve(a.element), false); return true; },
    placeCaret: a => {
        const el = resolve(a.element);
        const range = document.createRange();
        range.selectNodeContents(el);
        range.collapse(!!a.atStart);
        const sel = document.getSelection();
        sel.removeAllRanges();
        sel.addRange(range);
        return true;
    },
    placeCaretAt: a => {
        const range = document.caretRangeFromPoint(Number(a.x), Number(a.y));
        if (!range || !document.body || !document.body.contains(range.startContainer))
            throw fail('No se puede poner el cursor en ese punto de la página.');
        const sel = document.getSelection();
        sel.removeAllRanges();
        sel.addRange(range);
        return true;
    },
});

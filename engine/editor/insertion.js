// Our objects put in at the selection, and the invisible markers that keep them in the
// engine's undo history.

function ensureSelection() {
    const sel = document.getSelection();
    if (sel.rangeCount > 0 && document.body && document.body.contains(sel.getRangeAt(0).commonAncestorContainer))
        return sel;
    if (!document.body)
        throw fail('La página no tiene cuerpo.');
    const range = document.createRange();
    range.selectNodeContents(document.body);
    range.collapse(false);
    sel.removeAllRanges();
    sel.addRange(range);
    return sel;
}

// Readies the selection for an insertion and gives back the control-selected object the
// insertion is to replace, if any. The engine's own replacement of such a selection is
// unreliable (it empties a marquee instead of removing it), so the caret goes right after
// the object and the object is taken out by hand.
function prepareInsertion() {
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    if (control && control.isConnected && selectionIsControl()) {
        const replaced = control;
        const range = document.createRange();
        range.setStartAfter(replaced);
        range.collapse(true);
        const sel = document.getSelection();
        sel.removeAllRanges();
        sel.addRange(range);
        clearControl();
        return replaced;
    }
    ensureSelection();
    return null;
}

// For the engine's own commands: the control-selected object, if any, stays selected as a
// whole, so that a link wraps it and a picture replaces it.
function prepareNativeEdit() {
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    if (control && control.isConnected)
        selectControl(control, false);
    ensureSelection();
}

function input(type) {
    return () => {
        const el = document.createElement('input');
        el.setAttribute('type', type);
        return el;
    };
}

function plain(tag, setup) {
    return () => {
        const el = document.createElement(tag);
        if (setup)
            setup(el);
        return el;
    };
}

const MAKERS = {
    insertbutton: plain('button'),
    insertinputsubmit: input('submit'),
    insertinputreset: input('reset'),
    insertinputfileupload: input('file'),
    insertinputcheckbox: input('checkbox'),
    insertinputradio: input('radio'),
    insertselectdropdown: plain('select'),
    insertselectlistbox: plain('select', el => el.setAttribute('multiple', '')),
    insertinputtext: input('text'),
    insertinputpassword: input('password'),
    inserttextarea: plain('textarea'),
    insertinputhidden: input('hidden'),
    insertinputimage: input('image'),
    insertiframe: plain('iframe'),
    insertmarquee: plain('marquee'),
    insertfieldset: plain('fieldset'),
};

function build(plan) {
    const maker = MAKERS[String(plan.command).toLowerCase()];
    if (!maker)
        throw fail('La orden «' + plan.command + '» no inserta ningún elemento.');
    const root = maker();
    if (plan.value !== null && plan.value !== undefined && String(plan.value) !== '')
        root.setAttribute('id', String(plan.value));
    const targets = [root];
    for (const step of plan.steps || []) {
        const target = targets[step.target];
        if (!target)
            throw fail('Paso de inserción sin destino.');
        if (step.op === 'create')
            targets.push(target.appendChild(document.createElement(String(step.tag))));
        else if (step.op === 'set')
            setMember(target, step.name, step.value);
    }
    return root;
}

// Puts `markup` in place of the selection as one editing step and gives back the element
// of `tag` that was not in the page before. Only for markup the engine keeps as it is
// (pictures, links).
function insertMarkup(markup, tag) {
    const before = new Set(document.getElementsByTagName(tag));
    if (!document.execCommand('insertHTML', false, markup))
        throw fail('El motor no ha podido insertar el elemento.');
    const found = Array.from(document.getElementsByTagName(tag)).find(el => !before.has(el));
    if (!found)
        throw fail('El motor no ha podido insertar el elemento.');
    return found;
}

// The engine's own insertion rewrites much of what it is given (it drops buttons and
// legends, turns marquees into spans, empties text areas), so our objects go in by hand.
// To keep them in the engine's undo history all the same, the engine inserts an invisible
// picture in place of the selection (one ordinary undo step) and the object is put right
// after it. When an undo or redo takes the picture out or brings it back, the object
// follows. The picture is ours alone: every text of the page we hand out leaves it out.
const MARKER = 'data-zv-' + docKey;
const MARKER_STYLE = 'display: inline !important; position: absolute !important; ' +
    'width: 0px !important; height: 0px !important; visibility: hidden !important;';
const MARKER_PATTERN = new RegExp('<img ' + MARKER + '="[0-9]+"[^>]*>', 'g');
const insertions = []; // { marker, node }

function isOurs(el) {
    return el.nodeType === Node.ELEMENT_NODE && el.hasAttribute(MARKER);
}

function withoutMarkers(html) {
    return html.replace(MARKER_PATTERN, '');
}

function insertNode(node, replaced) {
    const number = String(nextId++);
    const marker = document.createElement('img');
    marker.setAttribute(MARKER, number);
    insertMarkup(marker.outerHTML, 'img');
    const placed = document.querySelector('img[' + MARKER + '="' + number + '"]');
    if (!placed)
        throw fail('El motor no ha podido insertar el elemento.');
    placed.setAttribute('style', MARKER_STYLE);
    placed.after(node);
    if (replaced)
        replaced.remove();
    insertions.push({ marker: placed, node: node, replaced: replaced });
    return node;
}

function markerStates() {
    return insertions.map(entry => entry.marker.isConnected);
}

let historyBefore = null;

function followHistory() {
    if (!historyBefore)
        return;
    const before = historyBefore;
    historyBefore = null;
    let restored = null;
    insertions.forEach((entry, i) => {
        const now = entry.marker.isConnected;
        if (i >= before.length || now === before[i])
            return;
        if (!now && entry.node.isConnected) {
            if (entry.replaced && !entry.replaced.isConnected)
                entry.node.before(entry.replaced);
            entry.node.remove();
        } else if (now && !entry.node.isConnected) {
            entry.marker.after(entry.node);
            if (entry.replaced && entry.replaced.isConnected)
                entry.replaced.remove();
            restored = entry.node;
        }
    });
    if (restored)
        selectControl(restored, false);
    else if (control && !control.isConnected)
        clearControl();
}

window.addEventListener('beforeinput', function (event) {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
        historyBefore = markerStates();
}, true);
window.addEventListener('input', function (event) {
    modified = true;
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
        followHistory();
}, true);

function applyPlan(plan) {
    const built = build(plan);
    insertNode(built, prepareInsertion());
    selectControl(built, false);
    return handleOf(built);
}

Object.assign(OPS, {
    applyPlan: a => applyPlan(a.plan),
});

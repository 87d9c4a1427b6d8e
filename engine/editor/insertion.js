// Our objects put in at the selection, and plans (the changes a dialog describes). Each
// becomes one step of the history through history.js.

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

const TAG_NAME = /^[A-Za-z][A-Za-z0-9-]*$/;
const DOCUMENT_TARGET = -1;

function makeElement(tag) {
    const name = String(tag);
    if (!TAG_NAME.test(name))
        throw fail('«' + name + '» no es un nombre de elemento válido.');
    return document.createElement(name);
}

// The elements of the page that writing a document member changes.
function touchDocument(name, touch) {
    const key = name.toLowerCase();
    if (key === 'designmode')
        throw fail('El modo de diseño no es un cambio de la página.');
    if (key === 'title') {
        const title = document.querySelector('title');
        if (title)
            touch(title, true);
        if (document.head)
            touch(document.head, true);
    } else if (document.body) {
        touch(document.body, false);
    }
}

// The steps of a plan come as arrays: [op, target, …] with these op numbers.
const STEP_EXISTING = 0; // [0, its target number, element handle]
const STEP_SET = 1; // [1, target, member, value]
const STEP_CREATE = 2; // [2, parent, tag, before?]; before FIRST_CHILD: ahead of every node
const FIRST_CHILD = -3;
const STEP_REMOVE = 3; // [3, target]
const STEP_MOVE = 4; // [4, element, new parent, before?]
const STEP_MOVE_CONTENT = 5; // [5, from, to]: every child node of `from` to the end of `to`
const KEPT_PARTS = new Set(['HTML', 'HEAD', 'BODY']);

// Runs the steps of a plan on `targets` (the new element of an insertion first, null
// without one). Each element of the page a step changes goes to `changes` before it does;
// what the plan makes itself needs no record.
function runSteps(plan, targets, changes) {
    const fresh = new Set(targets.filter(Boolean));
    const touch = (el, withChildren) => {
        if (!fresh.has(el))
            changes.touch(el, withChildren);
    };
    const targetOf = number => {
        const el = targets[number];
        if (!el)
            throw fail('Paso del cambio sin destino.');
        return el;
    };
    // A plan writes the same few members thousands of times.
    const members = new Map();
    const writerOf = name => {
        let member = members.get(name);
        if (!member) {
            member = memberOf(name);
            if (!member.set)
                throw fail('El miembro «' + name + '» no se puede escribir.');
            members.set(name, member);
        }
        return member;
    };
    for (const step of plan.steps || []) {
        if (!Array.isArray(step))
            throw fail('Paso de cambio desconocido.');
        switch (step[0]) {
        case STEP_EXISTING:
            targets.push(resolve(step[2]));
            break;
        case STEP_CREATE: {
            const parent = targetOf(step[1]);
            const first = step[3] === FIRST_CHILD;
            const before = first ? parent.firstChild : step.length > 3 ? targetOf(step[3]) : null;
            if (!first && before && before.parentNode !== parent)
                throw fail('El elemento de referencia no está dentro del elemento indicado.');
            const child = makeElement(step[2]);
            touch(parent, true);
            parent.insertBefore(child, before);
            fresh.add(child);
            targets.push(child);
            break;
        }
        case STEP_SET: {
            const name = String(step[2]);
            if (step[1] === DOCUMENT_TARGET) {
                touchDocument(name, touch);
                setDocumentMember(name, step[3]);
                break;
            }
            const el = targetOf(step[1]);
            if (!fresh.has(el)) {
                changes.touch(el, true);
                // Emptying a list also empties its groups.
                for (const group of el.tagName === 'SELECT' ? el.querySelectorAll('optgroup') : [])
                    changes.touch(group, true);
            }
            writerOf(name).set(el, step[3], name);
            break;
        }
        case STEP_REMOVE: {
            const el = targetOf(step[1]);
            if (!el.parentNode)
                throw fail('El elemento ya no está en la página.');
            if (el === document.documentElement || el === document.body || el === document.head)
                throw fail('La página no puede quedarse sin «' + el.tagName.toLowerCase() + '».');
            touch(el.parentNode, true);
            el.remove();
            break;
        }
        case STEP_MOVE: {
            const el = targetOf(step[1]);
            const parent = targetOf(step[2]);
            const before = step.length > 3 ? targetOf(step[3]) : null;
            if (before && before.parentNode !== parent)
                throw fail('El elemento de referencia no está dentro del elemento indicado.');
            if (KEPT_PARTS.has(el.tagName) || el.contains(parent))
                throw fail('El elemento no se puede mover ahí.');
            // Recorded even when made by the plan: a redo finds the element where it went.
            if (el.parentNode)
                changes.touch(el.parentNode, true);
            changes.touch(parent, true);
            parent.insertBefore(el, before);
            break;
        }
        case STEP_MOVE_CONTENT: {
            const from = targetOf(step[1]);
            const to = targetOf(step[2]);
            if (from.contains(to) || to.contains(from))
                throw fail('El contenido no se puede mover ahí.');
            changes.touch(from, true);
            changes.touch(to, true);
            to.append(...Array.from(from.childNodes));
            break;
        }
        default:
            throw fail('Paso de cambio desconocido: «' + step[0] + '».');
        }
    }
}

// Runs the steps, and makes what they did one step of the history by `record`; if any of
// it fails, the page is left as it was.
function withChanges(plan, targets, record) {
    const changes = changeRecorder();
    try {
        runSteps(plan, targets, changes);
        return record(changes.actions());
    } catch (e) {
        changes.restore();
        throw e;
    }
}

// A group is no content of a caption (the caption would swell around it): one put in at a
// place inside a legend goes right after the group that legend captions, or after the
// legend itself where it captions none, outside every legend around it.
function placeFor(node, marker) {
    let after = marker;
    if (node.tagName !== 'FIELDSET')
        return after;
    let legend = marker.closest('legend');
    while (legend) {
        const group = legend.parentElement;
        after = group && group.tagName === 'FIELDSET' ? group : legend;
        legend = after.parentElement && after.parentElement.closest('legend');
    }
    return after;
}

// Puts `node` in place of the selection (and of `replaced`, a control-selected object) as
// one step of the history, after the changes `early` made to the page. Where `node` cannot
// stand there, it goes beside and `replaced` stays.
function insertNode(node, replaced, early) {
    const step = recordInsertion(early || [], marker => [{
        undo: () => {
            if (replaced && !replaced.isConnected && node.isConnected)
                node.before(replaced);
            node.remove();
        },
        redo: () => {
            const after = placeFor(node, marker);
            after.after(node);
            if (after === marker && replaced && replaced.isConnected)
                replaced.remove();
        },
    }]);
    step.node = node;
    return node;
}

// Readies the selection for an insertion that takes the place of `el`, whatever is selected
// now (a double-click on an option leaves the control selection where it was).
function prepareReplacement(el) {
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    if (!el.isConnected || el === document.body || el === document.documentElement)
        throw fail('El elemento ya no está en la página.');
    const range = document.createRange();
    range.setStartAfter(el);
    range.collapse(true);
    const sel = document.getSelection();
    sel.removeAllRanges();
    sel.addRange(range);
    clearControl();
    return el;
}

// An element that becomes another kind keeps what the dialog does not write.
function carryAttributes(from, to) {
    for (const attr of Array.from(from.attributes)) {
        // A text area holds its value as its text, which the dialog writes.
        const written = attr.name === 'type' || (attr.name === 'value' && to.tagName === 'TEXTAREA');
        if (!written && attr.name !== MARKER && !to.hasAttribute(attr.name))
            to.setAttribute(attr.name, attr.value);
    }
}

function insertPlan(plan) {
    const maker = MAKERS[String(plan.command).toLowerCase()];
    if (!maker)
        throw fail('La orden «' + plan.command + '» no inserta ningún elemento.');
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    const root = maker();
    if (plan.value !== null && plan.value !== undefined && String(plan.value) !== '')
        root.setAttribute('id', String(plan.value));
    const replaced = plan.replaces ? resolve(plan.replaces) : null;
    if (replaced)
        carryAttributes(replaced, root);
    withChanges(plan, [root], early =>
        insertNode(root, replaced ? prepareReplacement(replaced) : prepareInsertion(), early));
    selectControlSoon(root);
    return handleOf(root);
}

// Selecting an object makes the engine lay out the page there and then, which for a large
// new object (a list of a thousand options) costs more than all the rest of its insertion.
// So the new object is selected once the engine has answered: before the next request of
// the program (run.js settles it first), or in a moment, whichever comes first; unless the
// user has clicked or typed in between (reading the selection to find out would lay out
// the page as well), or the object has gone.
let pendingControl = null;

function selectControlSoon(el) {
    pendingControl = el;
    setTimeout(settleSelection, 0);
}

for (const type of ['mousedown', 'keydown'])
    window.addEventListener(type, () => { pendingControl = null; }, true);

function settleSelection() {
    placePendingCaret();
    const el = pendingControl;
    pendingControl = null;
    if (el && el.isConnected)
        selectControl(el, false);
}

// A plan without an insertion changes what is there: members of the document and of its
// elements, children made under them, elements taken out.
function changePlan(plan) {
    if (!designOn())
        throw fail('La página no está en modo de diseño.');
    ensureSelection();
    withChanges(plan, [null], recordChange);
    return null;
}

function applyPlan(plan) {
    return plan.command ? insertPlan(plan) : changePlan(plan);
}

Object.assign(OPS, {
    applyPlan: a => applyPlan(a.plan || {}),
});

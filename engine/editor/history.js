// Each of our changes as a step of the engine's own undo history.
//
// What we change by hand (objects put in, members of existing elements and of the document,
// the text of a replace-all, a whole new markup) is not the engine's editing and has no
// place in its history. So each such change is paired with an invisible picture, a marker,
// that the engine itself inserts as one ordinary step of its history. When an undo takes the
// marker out, the change is taken back; when a redo brings it back, the change is made
// again. So the user sees one history, in order, whatever mix of typing, the engine's
// commands and our changes it holds. The marker is ours alone: every text of the page we
// hand out leaves it out.
//
// The engine replays a step of its history on the very nodes it recorded, so each of its
// undos and redos must find the page as it was when the step was made. A change made before
// its marker ("early": what plans and replace-all do) is therefore made again before the
// engine's redo of the marker; one made after it ("late": an object put in beside the
// marker) is taken back after the engine's undo and made again after its redo.

const MARKER = 'data-zv-' + docKey;
const MARKER_STYLE = 'display: inline !important; position: absolute !important; ' +
    'width: 0px !important; height: 0px !important; visibility: hidden !important;';
const MARKER_PATTERN = new RegExp('<img ' + MARKER + '="[0-9]+"[^>]*>', 'g');
const steps = []; // { marker, early: [action], late: [action], earlyDone, lateDone, node }
// The engine's redo list as we know it, next redo last: a step of ours, or null for one of
// the engine's own. Any new edit empties it, as it empties the engine's.
let undone = [];
let history = null; // an undo or redo under way: { redo, before, redone }

function isOurs(el) {
    return el.nodeType === Node.ELEMENT_NODE && el.hasAttribute(MARKER);
}

function withoutMarkers(html) {
    return withoutFieldLayer(html.replace(MARKER_PATTERN, ''));
}

// ---- what a step changes -------------------------------------------------------------

// An element as it stands: its attributes (the attribute nodes with their values, so that
// any name the parser accepted comes back) and, when asked, its child nodes themselves, so
// that handles and the engine's history keep pointing at the same nodes.
function stateOf(el, withChildren) {
    return {
        attributes: Array.from(el.attributes, attr => [attr, attr.value]),
        children: withChildren ? Array.from(el.childNodes) : null,
    };
}

function sameList(a, b, same) {
    return a.length === b.length && a.every((item, i) => same(item, b[i]));
}

function putState(el, state) {
    const now = stateOf(el, false).attributes;
    if (!sameList(now, state.attributes, (x, y) => x[0] === y[0] && x[1] === y[1])) {
        for (const [attr] of now)
            el.removeAttributeNode(attr);
        for (const [attr, value] of state.attributes) {
            attr.value = value;
            el.setAttributeNode(attr);
        }
    }
    if (state.children && !sameList(Array.from(el.childNodes), state.children, (x, y) => x === y))
        el.replaceChildren(...state.children);
}

// Records the elements a change touches as they were before it, and gives back the actions
// that take the change back and make it again.
function changeRecorder() {
    const touched = new Map(); // element -> { before, after }
    return {
        touch(el, withChildren) {
            const entry = touched.get(el);
            if (!entry)
                touched.set(el, { before: stateOf(el, withChildren) });
            else if (withChildren && !entry.before.children)
                entry.before.children = Array.from(el.childNodes);
        },
        // Puts every touched element back as it was; for a change that failed half-way.
        restore() {
            Array.from(touched.entries()).reverse().forEach(([el, entry]) => putState(el, entry.before));
        },
        actions() {
            const states = Array.from(touched.entries(), ([el, entry]) =>
                [el, entry.before, stateOf(el, entry.before.children !== null)]);
            return states.length === 0 ? [] : [{
                undo: () => states.slice().reverse().forEach(([el, before]) => putState(el, before)),
                redo: () => states.forEach(([el, , after]) => putState(el, after)),
            }];
        },
    };
}

// ---- markers -------------------------------------------------------------------------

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

// The engine inserts a marker in place of the selection: one step of its history.
function insertMarker() {
    const number = String(nextId++);
    const marker = document.createElement('img');
    marker.setAttribute(MARKER, number);
    insertMarkup(marker.outerHTML, 'img');
    const placed = document.querySelector('img[' + MARKER + '="' + number + '"]');
    if (!placed)
        throw fail('El motor no ha podido insertar el elemento.');
    placed.setAttribute('style', MARKER_STYLE);
    return placed;
}

const NOT_FOR_MARKERS = 'textarea, script, style, select, title, noscript';

// Whether the engine, inserting at `place`, moves what follows the place in its parent:
// at the end of a text that an element follows it takes out the elements after it and puts
// in new ones (seen on a large page with pictures and links after the text), which a marker
// may not do, so such places are tried late.
function movesFollowing(place) {
    const node = place.startContainer;
    return node.nodeType === Node.TEXT_NODE && place.startOffset === node.data.length && node.nextSibling !== null;
}

// Places near `caret`, nearest first, where the engine has no spaces to even out: the ends
// of texts that end in a letter beside an element or the end of their parent, and then
// places between two letters of a word (which part the text in two and cost the engine
// several times as much, so they come last). Ends before an element come after the other
// ends (see movesFollowing). None in the texts of `spared`.
function quietPlaces(caret, index, spared) {
    const nodes = index.nodes;
    if (nodes.length === 0)
        return [];
    const from = Math.min(textNodeAfter(index, caret.startContainer, caret.startOffset), nodes.length - 1);
    const wanted = caret.startContainer === nodes[from] ? caret.startOffset : 0;
    const edges = [];
    let inner = null;
    const place = (node, offset) => {
        const range = document.createRange();
        range.setStart(node, offset);
        return range;
    };
    const letter = ch => ch !== undefined && !/\s/.test(ch);
    for (let step = 0; step < 2 * nodes.length && edges.length < 3; ++step) {
        const node = nodes[from + (step % 2 === 0 ? step / 2 : -(step + 1) / 2)];
        if (!node || (node.parentElement && node.parentElement.closest(NOT_FOR_MARKERS)))
            continue;
        // The start of a text still to be written stays where it is whatever the change
        // writes there; its end and inner places do not.
        const kept = spared && spared.has(node);
        const data = node.data;
        if (!kept && letter(data[data.length - 1]) &&
            (!node.nextSibling || node.nextSibling.nodeType === Node.ELEMENT_NODE))
            edges.push(place(node, data.length));
        if (letter(data[0]) && (!node.previousSibling || node.previousSibling.nodeType === Node.ELEMENT_NODE))
            edges.push(place(node, 0));
        if (!inner && !kept) {
            let best = -1;
            for (let k = 1; k < data.length; ++k) {
                if (letter(data[k - 1]) && letter(data[k]) && (best < 0 || Math.abs(k - wanted) < Math.abs(best - wanted)))
                    best = k;
            }
            if (best > 0)
                inner = place(node, best);
        }
    }
    const ordered = edges.filter(edge => !movesFollowing(edge)).concat(edges.filter(movesFollowing));
    return inner ? ordered.concat([inner]) : ordered;
}

// The part of the page an insert at `caret` may change: the element around the place.
// Comparing it alone before and after costs little on a large page (its parent is often the
// body itself); every change beyond it shows among the watched nodes.
function scopeOf(caret) {
    const container = caret.startContainer;
    const el = container.nodeType === Node.ELEMENT_NODE ? container : container.parentElement;
    return el && document.body.contains(el) ? el : document.body;
}

// The last place is taken whatever the engine does there, and beside a text's spaces it would
// even them out (a body ending "texto   " would lose them). While every space counts as
// written, it keeps them. Gives back the sheet that says so, to take away after the insert.
// The spaces at risk are those before the body's end: the ones its last text ends in, and
// blanks between it and the end. A body that ends in a letter, or in line breaks alone after
// it, has none. Gives the texts that hold them.
function spacesAtBodyEnd() {
    let node = document.body;
    while (node.lastChild)
        node = node.lastChild;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    walker.currentNode = node;
    const found = [];
    for (let text = node.nodeType === Node.TEXT_NODE ? node : walker.previousNode(); text;
        text = walker.previousNode()) {
        if (/\S/.test(text.data)) {
            if (/\s$/.test(text.data))
                found.push(text);
            break;
        }
        if (/[^\n\r]/.test(text.data))
            found.push(text);
    }
    return found;
}

// A selector for `el` that names it by its place, so that nothing is written on the page.
function selectorByPlace(el) {
    const steps = [];
    for (let at = el; at && at !== document.body; at = at.parentElement)
        steps.unshift(':nth-child(' + (Array.prototype.indexOf.call(at.parentElement.children, at) + 1) + ')');
    return ['body'].concat(steps).join(' > ');
}

// The last place is taken whatever the engine does there, and beside a text's spaces it would
// even them out (a body ending "texto   " would lose them). While the spaces of `texts` count
// as written, it keeps them. Only their own elements are restyled: a rule for the whole body
// lays a large page out again twice (about 0.6 s at 5 MB). Gives back the sheet that says so,
// to take away after the insert; null when there is nothing to keep.
function keepSpaces(texts) {
    const owners = new Set(texts.map(text => text.parentElement).filter(el => el));
    if (owners.size === 0)
        return null;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(Array.from(owners, selectorByPlace).join(', ') +
        ' { white-space: pre-wrap !important; }');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    return sheet;
}

// Inserts a marker at `caret` if the engine leaves the page as it was there: beside some
// objects it rebuilds them (handles to the old nodes would go stale), beside spaces it evens
// them out (a word's space would be lost), and it must not touch the texts of `spared`,
// which a change is still to write. Every node the engine changes is watched: when all of
// them lie in the scope of the place, the scope's markup alone tells whether the page is as
// it was. Otherwise that step is taken back and null given.
function tryMarkerAt(caret, last, spared) {
    const sel = document.getSelection();
    const scope = scopeOf(caret);
    const markup = withoutMarkers(scope.outerHTML);
    const watch = new MutationObserver(() => {});
    watch.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });
    sel.removeAllRanges();
    sel.addRange(caret);
    const kept = last ? keepSpaces(spacesAtBodyEnd()) : null;
    let marker;
    try {
        marker = insertMarker();
    } finally {
        if (kept)
            document.adoptedStyleSheets = document.adoptedStyleSheets.filter(s => s !== kept);
    }
    const added = new Set();
    let rebuilt = false;
    let contained = true;
    const touchesSpared = node => spared && spared.has(node);
    // Beside the place the engine puts nodes of its own in for a moment and takes them out
    // again, which leaves the page as it was.
    const passing = record => record.type === 'childList' &&
        Array.from(record.addedNodes).every(node => !node.isConnected) &&
        Array.from(record.removedNodes).every(node => added.has(node));
    for (const record of watch.takeRecords()) {
        if ((!scope.contains(record.target) && !passing(record)) || touchesSpared(record.target))
            contained = false;
        record.addedNodes.forEach(node => added.add(node));
        record.removedNodes.forEach(node => {
            if (touchesSpared(node))
                contained = false;
            if (node.nodeType === Node.ELEMENT_NODE && !added.has(node) && !node.isConnected)
                rebuilt = true;
        });
    }
    watch.disconnect();
    if (last || (contained && !rebuilt && withoutMarkers(scope.outerHTML) === markup))
        return marker;
    document.execCommand('undo', false);
    return null;
}

// The marker goes at the caret, or else at a quiet place near it, or else at the end of the
// body: the first place where the engine inserts it without touching the page (nor the texts
// of `spared`).
function insertMarkerNear(caret, index, spared) {
    const end = document.createRange();
    end.selectNodeContents(document.body);
    end.collapse(false);
    const atCaret = caret.startContainer.nodeType === Node.TEXT_NODE && !(spared && spared.has(caret.startContainer));
    const quiet = quietPlaces(caret, index, spared);
    // A caret where the engine would move what follows, or would part a text in two, waits
    // behind the quiet places beside no such move; each place is tried once (the caret is
    // often one of the quiet places, and each refused place costs as much as a whole insert
    // and its undo). Inside a word the engine is slowest and, on a block made anew, rebuilds
    // it, so that place was tried and refused first every time (0.6 s of 1 s at 5 MB).
    const inner = place => place.startOffset > 0 && place.startOffset < place.startContainer.data.length;
    const caretWaits = atCaret && (movesFollowing(caret) || inner(caret));
    const first = atCaret && !caretWaits ? [caret] : [];
    const late = caretWaits ? [caret] : [];
    const candidates = first.concat(quiet.filter(place => !inner(place) && !movesFollowing(place)), late,
                                    quiet.filter(place => inner(place) || movesFollowing(place)));
    const places = candidates.filter((place, i) => candidates.findIndex(other =>
        other.startContainer === place.startContainer && other.startOffset === place.startOffset) === i);
    places.push(end);
    for (let i = 0; i < places.length; ++i) {
        const marker = tryMarkerAt(places[i], i === places.length - 1, spared);
        if (marker)
            return marker;
    }
    return null;
}

// Makes a change already done to the page (`early`) one step of the history. The marker
// goes in at the end of the selection, which is then as it was (the control selection
// included), and the view stays where it was.
function recordChange(early) {
    if (early.length === 0)
        return;
    const kept = control && control.isConnected && selectionIsControl() ? control : null;
    const sel = ensureSelection();
    const range = sel.getRangeAt(0).cloneRange();
    // Where the selection stands in the body's text, which the marker does not change.
    const index = textIndex(document.body);
    const from = offsetOf(index, range.startContainer, range.startOffset);
    const to = offsetOf(index, range.endContainer, range.endOffset);
    const collapsed = range.collapsed;
    const caret = range.cloneRange();
    caret.collapse(false);
    const scrolled = [window.scrollX, window.scrollY];
    const marker = insertMarkerNear(caret, index);
    steps.push({ marker: marker, early: early, late: [], earlyDone: true, lateDone: true });
    undone = [];
    if (kept && kept.isConnected)
        selectControl(kept, false);
    else
        selectTextSpan(from, to, collapsed, index);
    window.scrollTo(scrolled[0], scrolled[1]);
}

// Whether the text node `i` of `index` still holds, in the page, the text it held then.
function stillIndexed(index, i) {
    const node = index.nodes[i];
    const start = index.starts[i];
    const end = i + 1 < index.starts.length ? index.starts[i + 1] : index.text.length;
    return node.isConnected && node.data.length === end - start && index.text.startsWith(node.data, start);
}

// The point at `position` of the body's text by `index`, taken before a marker went in, if
// the node it names is still as it was; null otherwise. A marker adds no text, and where the
// engine parts a text in two for it, only the node it parted changes.
function indexedPoint(index, position, preferEnd) {
    if (!index || index.nodes.length === 0)
        return null;
    const point = pointAt(index, position, preferEnd);
    const i = index.nodes.indexOf(point[0]);
    return i >= 0 && stillIndexed(index, i) ? point : null;
}

// Selects the body's text from `from` to `to` (offsets in it, which markers do not change);
// `index`, when given, is the body's text as it was before the marker, used while the nodes
// of the two points are as they were then (walking all of a large page's text again costs
// tens of milliseconds).
function selectTextSpan(from, to, collapsed, index) {
    if (!collapsed && from === to)
        return;
    let start = indexedPoint(index, from, false);
    let end = start ? indexedPoint(index, to, true) : null;
    if (!start || !end) {
        const now = textIndex(document.body);
        start = pointAt(now, from, false);
        end = pointAt(now, to, true);
    }
    const restored = document.createRange();
    restored.setStart(start[0], start[1]);
    restored.setEnd(end[0], end[1]);
    if (collapsed)
        restored.collapse(true);
    const sel = document.getSelection();
    sel.removeAllRanges();
    sel.addRange(restored);
}

// Makes a change still to be made (`late`, its actions) one step of the history. The marker
// goes in first, while the page is still laid out as it shows (after the change, the engine
// would lay out all of a large page to insert it), near the selection and away from the
// texts the change writes (`spared`), so that the engine's own undo and redo of the marker
// find their nodes as they left them. Then the selection and the view are put back, and the
// change is made.
function recordLateChange(late, spared, index) {
    if (late.length === 0)
        return;
    const kept = control && control.isConnected && selectionIsControl() ? control : null;
    const sel = ensureSelection();
    const range = sel.getRangeAt(0).cloneRange();
    const from = offsetOf(index, range.startContainer, range.startOffset);
    const to = offsetOf(index, range.endContainer, range.endOffset);
    const caret = range.cloneRange();
    caret.collapse(false);
    const scrolled = [window.scrollX, window.scrollY];
    const marker = insertMarkerNear(caret, index, spared);
    const step = { marker: marker, early: [], late: late, earlyDone: true, lateDone: false };
    steps.push(step);
    undone = [];
    if (kept && kept.isConnected)
        selectControl(kept, false);
    else
        selectTextSpan(from, to, range.collapsed, index);
    if (window.scrollX !== scrolled[0] || window.scrollY !== scrolled[1])
        window.scrollTo(scrolled[0], scrolled[1]);
    redoLate(step);
}

// The first `count` text nodes of `root` as an index, for looking for a place near its
// start without walking all of a large page.
function leadingTextIndex(root, count) {
    const nodes = [];
    const starts = [];
    let text = '';
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node && nodes.length < count; node = walker.nextNode()) {
        nodes.push(node);
        starts.push(text.length);
        text += node.data;
    }
    return { root: root, nodes: nodes, starts: starts, text: text };
}

// A new page's caret, still to be put at the start of its body. A caret in a page that has
// the focus keeps the engine busy at its next frame in proportion to the page (about 0.4 s
// on a 10 MB page), so a page the user leaves at once for its source view would pay that for
// nothing. It is put there at the first key or request of the program,
// unless a click has made a selection of its own by then.
let caretPending = false;

function placeCaretAtStart() {
    const caret = document.createRange();
    caret.setStart(document.body, 0);
    const sel = document.getSelection();
    sel.removeAllRanges();
    sel.addRange(caret);
}

function placePendingCaret() {
    if (!caretPending)
        return;
    caretPending = false;
    const sel = document.getSelection();
    if (document.body && !(sel.rangeCount > 0 && document.body.contains(sel.getRangeAt(0).startContainer)))
        placeCaretAtStart();
}

window.addEventListener('keydown', placePendingCaret, true);

// The whole pages the history keeps for the Undo of new markup: those of the last
// PAGE_STEPS steps, and no more than PAGE_BYTES of them (each measured by the markup that
// made it). Undo beyond the oldest kept ends there, as at the start of the history.
const PAGE_STEPS = 20;
const PAGE_BYTES = 200 * 1024 * 1024;
const pageSteps = []; // { step, pages: [the replaced root, its replacement], bytes }

// A step of recordNewPage() keeps the page it replaced; the oldest beyond the bounds give
// theirs up.
function keepPages(step, pages, bytes) {
    pageSteps.push({ step: step, pages: pages, bytes: bytes });
    let total = pageSteps.reduce((sum, kept) => sum + kept.bytes, 0);
    while (pageSteps.length > PAGE_STEPS || (pageSteps.length > 1 && total > PAGE_BYTES)) {
        const oldest = pageSteps.shift();
        total -= oldest.bytes;
        forgetPages(oldest);
    }
}

function forgetPages(kept) {
    kept.step.early = [];
    const held = new Set();
    pageSteps.forEach(other => other.pages.forEach(page => held.add(page)));
    for (const page of kept.pages) {
        if (!page.isConnected && !held.has(page))
            breakUp(page);
    }
}

// The engine's own history still names nodes of a page given up (its typing there, the
// marker it put in); each of them would keep the whole page alive through its parent and
// siblings. Taken apart, a page keeps only the nodes still named.
function breakUp(root) {
    const pending = [root];
    while (pending.length > 0) {
        const node = pending.pop();
        for (let child = node.lastChild; child; child = node.lastChild) {
            node.removeChild(child);
            pending.push(child);
        }
    }
}

// Makes a new page already in place (`early`: putting it there) one step of the history,
// and gives it back. Nothing of the old selection has a place in it, so the marker goes near
// the start of the body, found among its first texts, and the caret goes to that start (in a
// page that has the focus, when it is first needed); the view stays where it was.
function recordNewPage(early) {
    if (!document.body)
        throw fail('La página no tiene cuerpo.');
    const scrolled = [window.scrollX, window.scrollY];
    const index = leadingTextIndex(document.body, 64);
    const start = document.createRange();
    start.setStart(document.body, 0);
    const marker = insertMarkerNear(start, index);
    const step = { marker: marker, early: early, late: [], earlyDone: true, lateDone: true };
    steps.push(step);
    undone = [];
    caretPending = document.hasFocus();
    if (caretPending)
        document.getSelection().removeAllRanges();
    else
        placeCaretAtStart();
    if (window.scrollX !== scrolled[0] || window.scrollY !== scrolled[1])
        window.scrollTo(scrolled[0], scrolled[1]);
    return step;
}

// The marker goes in at the selection first, and then the actions `makeLate` gives for it
// are done beside it.
function recordInsertion(early, makeLate) {
    const marker = insertMarker();
    const step = { marker: marker, early: early, late: makeLate(marker), earlyDone: true, lateDone: false };
    steps.push(step);
    undone = [];
    redoLate(step);
    return step;
}

function undoStep(step) {
    if (step.lateDone)
        step.late.slice().reverse().forEach(action => action.undo());
    if (step.earlyDone)
        step.early.slice().reverse().forEach(action => action.undo());
    step.lateDone = step.earlyDone = false;
}

function redoEarly(step) {
    if (!step.earlyDone)
        step.early.forEach(action => action.redo());
    step.earlyDone = true;
}

function redoLate(step) {
    if (!step.lateDone)
        step.late.forEach(action => action.redo());
    step.lateDone = true;
}

// ---- following the engine's undo and redo --------------------------------------------

function beginHistory(redo) {
    if (history)
        return;
    history = { redo: redo, before: steps.map(step => step.marker.isConnected), redone: null };
    if (redo && undone.length > 0 && undone[undone.length - 1]) {
        history.redone = undone[undone.length - 1];
        redoEarly(history.redone);
    }
}

// After the engine's undo or redo: the steps of ours whose marker it took out or brought
// back follow it. `happened` is false when the engine announced no change: an undo or redo
// with nothing to take back or make again. Gives back the object an insertion brought
// back, if any.
function endHistory(happened) {
    if (!history)
        return null;
    const { redo, before, redone } = history;
    history = null;
    let restored = null;
    let ours = null;
    steps.forEach((step, i) => {
        const now = step.marker.isConnected;
        // Only what the engine's step did counts: putting a whole page back also brings back
        // the markers of the steps made on it, which were never undone.
        if (i >= before.length || now === before[i] || now !== redo)
            return;
        ours = step;
        if (!now) {
            undoStep(step);
        } else {
            redoEarly(step);
            redoLate(step);
            restored = step.node || restored;
        }
    });
    if (redo) {
        if (redone && !redone.marker.isConnected)
            undoStep(redone); // the engine's redo was not ours after all: back as it was
        else if (undone.length > 0 && (ours || happened))
            undone.pop();
    } else if (ours || happened) {
        undone.push(ours);
    }
    if (restored && restored.isConnected)
        selectControl(restored, false);
    else if (control && !control.isConnected)
        clearControl();
    return restored;
}

// The keyboard's undo and redo (Ctrl+Z, Ctrl+Y) are announced before and after; the
// program's (native() in commands.js) only after, so native() begins them itself, and ends
// them itself when the engine had nothing to do and announced nothing.
window.addEventListener('beforeinput', function (event) {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
        beginHistory(event.inputType === 'historyRedo');
}, true);
window.addEventListener('input', function (event) {
    modified = true;
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
        endHistory(true);
    else if (!history)
        undone = [];
}, true);

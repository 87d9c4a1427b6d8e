// Comes last: the one entry point the program calls, and the page's modified flag.

// What changes the page; reading it, selecting in it and design mode do not.
const CHANGES = new Set(['setMember', 'appendChild', 'insertBefore', 'removeChild', 'addOption',
                         'applyPlan', 'absolutePosition', 'createBookmark', 'unBookmark',
                         'createLink', 'insertImage', 'setRangeText', 'writeDocument',
                         'replaceDocument', 'removeTag']);

function changesPage(request, value) {
    const args = request.args || {};
    if (request.op === 'replaceAll')
        return value > 0;
    if (request.op === 'formatBlock')
        return value === true;
    if (request.op === 'setDocument')
        return String(args.name).toLowerCase() !== 'designmode';
    if (request.op === 'native')
        return !['selectAll', 'copy'].includes(args.name);
    return CHANGES.has(request.op);
}

// Undo and redo through the engine's own command, whose state only the engine knows.
function isHistory(request) {
    const name = String((request.args || {}).name).toLowerCase();
    return request.op === 'native' && (name === 'undo' || name === 'redo');
}

OPS.isModified = () => modified;
OPS.loadOrigin = () => ({ url: String(location.href), startedAt: performance.timeOrigin,
                          parsed: document.readyState !== 'loading' });
OPS.setModified = a => { modified = !!a.value; return true; };

// An answer crosses back as UTF-8, where a lone surrogate would become three U+FFFD; one that
// holds any surrogate crosses as JSON text instead, whose writer escapes the lone ones.
const SURROGATE = /[\uD800-\uDFFF]/;

function holdsSurrogate(value, depth) {
    if (typeof value === 'string')
        return SURROGATE.test(value);
    if (value === null || typeof value !== 'object' || depth > 8)
        return false;
    return Object.keys(value).some(key => SURROGATE.test(key) ||
                                          holdsSurrogate(value[key], depth + 1));
}

function answerOf(value) {
    if (value === undefined)
        value = null;
    if (holdsSurrogate(value, 0))
        return { ok: true, json: JSON.stringify([value]) };
    return { ok: true, value: value };
}

// Every answer carries what the commands can do after the request: the program's Undo is
// enabled by the time the request that made an undoable step returns.
function withCommandState(answer, changed) {
    try {
        answer.commands = changed ? changedCommandState() : commandState();
    } catch (e) {
        // A page without a body yet: the state comes with a later answer or message.
    }
    return answer;
}

window.__zarvela = {
    run: function (request) {
        try {
            settleSelection();
            const op = OPS[request.op];
            if (!op)
                throw fail('Operación desconocida: ' + request.op);
            const value = op(request.args || {});
            const changed = changesPage(request, value);
            if (changed)
                modified = true;
            return withCommandState(answerOf(value), changed && !isHistory(request));
        } catch (e) {
            return withCommandState({ ok: false, error: String(e && e.message ? e.message : e) });
        }
    },
};

connectBridge();

// The document is whole once it is parsed: the pictures, frames and styles it names may take
// their time, or never end, and the program need not wait for them to edit or save it. When
// this document's load began tells it from the page it replaces at the same address.
if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', function () {
        send('documentParsed', [String(location.href), performance.timeOrigin]);
    }, { once: true });
}

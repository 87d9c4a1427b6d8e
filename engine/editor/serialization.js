// The page as text: what is saved, and markup that becomes the page.

function doctypeText() {
    const dt = document.doctype;
    if (!dt)
        return '';
    let text = '<!DOCTYPE ' + dt.name;
    if (dt.publicId)
        text += ' PUBLIC "' + dt.publicId + '"';
    if (dt.systemId)
        text += (dt.publicId ? '' : ' SYSTEM') + ' "' + dt.systemId + '"';
    return text + '>';
}

// The markup of the whole page. A reader drops a line break right after the start tag of a
// text area or a preformatted block, so a text that begins with one is written with one more;
// otherwise the first empty line the user wrote would be lost on the next opening.
function documentMarkup() {
    const root = document.documentElement;
    if (!root)
        return '';
    const startsWithBreak = el => el.firstChild && el.firstChild.nodeType === Node.TEXT_NODE &&
        el.firstChild.data.startsWith('\n');
    const selector = 'textarea, pre, listing';
    if (!Array.from(root.querySelectorAll(selector)).some(startsWithBreak))
        return withoutMarkers(root.outerHTML);
    const copy = root.cloneNode(true);
    for (const el of copy.querySelectorAll(selector)) {
        if (startsWithBreak(el))
            el.firstChild.data = '\n' + el.firstChild.data;
    }
    return withoutMarkers(copy.outerHTML);
}

Object.assign(OPS, {
    serialize: () => ({
        doctype: doctypeText(),
        html: documentMarkup(),
        charset: document.characterSet,
    }),
    replaceDocument: a => {
        // The whole markup becomes the page: head, body and their attributes as the text
        // says, parsed as a document of its own and put in place of ours, as one step of
        // the history. Undo puts our own document element back, whose nodes the earlier
        // steps of the history know.
        const parsed = new DOMParser().parseFromString(String(a.text), 'text/html');
        const root = document.adoptNode(parsed.documentElement);
        const old = document.documentElement;
        const swap = (from, to) => {
            clearControl();
            if (document.documentElement === from)
                document.replaceChild(to, from);
            refreshStyles();
        };
        swap(old, root);
        if (!designOn())
            return true; // a page nobody edits keeps no history
        try {
            recordChange([{ undo: () => swap(root, old), redo: () => swap(old, root) }]);
        } catch (e) {
            swap(root, old);
            throw e;
        }
        return true;
    },
    writeDocument: a => {
        document.open();
        document.write(String(a.text));
        document.close();
        document.addEventListener('selectionchange', onSelectionChange);
        return true;
    },
});

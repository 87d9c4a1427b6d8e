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

// The comments (an XML declaration among them) and the doctype that stand in the file before
// and after the document element, each as its markup. A reader takes "<?xml …?>" for a comment
// whose text starts with "?", so such a comment is written as it was.
function surroundingNodes() {
    const root = document.documentElement;
    const markup = node => {
        if (node.nodeType === Node.DOCUMENT_TYPE_NODE)
            return doctypeText();
        if (node.data.startsWith('?'))
            return '<' + node.data + '>';
        return '<!--' + node.data + '-->';
    };
    const before = [], after = [];
    let past = false;
    for (const node of document.childNodes) {
        if (node === root)
            past = true;
        else if (node.nodeType === Node.COMMENT_NODE || node.nodeType === Node.DOCUMENT_TYPE_NODE)
            (past ? after : before).push(markup(node));
    }
    return { before, after };
}

// What the file held after </html>, each comment and run of white space as its markup, once
// taken out of the page; written after </html> again as it is.
let ending = [];

// The reader keeps the comments after </html> on the document only up to the first white
// space there; that white space and all after it go to the end of the element the body ended
// in (a text before them takes the first white space in). `parts` is the file's ending (runs
// of white space, and null for each comment): what the reader made of it is taken out of the
// page and kept as it stood. A page that does not end that way is left as the reader made it.
function takeEnding(parts) {
    const root = document.documentElement;
    if (!root || !Array.isArray(parts) || parts.length === 0)
        return false;
    const firstSpace = parts.findIndex(part => part !== null);
    const onDocument = firstSpace < 0 ? parts.length : firstSpace;
    const documentNodes = [];
    for (let node = root.nextSibling; node; node = node.nextSibling)
        documentNodes.push(node);
    if (documentNodes.length !== onDocument ||
        documentNodes.some(node => node.nodeType !== Node.COMMENT_NODE))
        return false;
    let container = document.body;
    while (container && container.lastChild && container.lastChild.nodeType === Node.ELEMENT_NODE)
        container = container.lastChild;
    const inBody = parts.slice(onDocument);
    const taken = [];
    let joined = null; // the text the first white space was added to
    let node = container ? container.lastChild : null;
    for (let i = inBody.length - 1; i >= 0; --i) {
        const part = inBody[i];
        if (!node)
            return false;
        if (part === null) {
            if (node.nodeType !== Node.COMMENT_NODE)
                return false;
        } else if (node.nodeType !== Node.TEXT_NODE || !node.data.endsWith(String(part))) {
            return false;
        } else if (node.data.length !== part.length) {
            if (i !== 0)
                return false;
            joined = node;
            break;
        }
        taken.unshift(node);
        node = node.previousSibling;
    }
    if (joined)
        joined.deleteData(joined.data.length - inBody[0].length, inBody[0].length);
    const nodes = documentNodes.concat(taken);
    for (const found of nodes)
        found.remove();
    const comments = nodes.filter(found => found.nodeType === Node.COMMENT_NODE);
    ending = parts.map(part => part === null ? '<!--' + comments.shift().data + '-->' : String(part));
    return true;
}

OPS.keepEnding = a => takeEnding(a.parts);

Object.assign(OPS, {
    serialize: () => {
        const around = surroundingNodes();
        return {
            doctype: doctypeText(),
            before: around.before,
            after: around.after.concat(ending),
            html: documentMarkup(),
            charset: document.characterSet,
        };
    },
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
            const pages = { undo: () => swap(root, old), redo: () => swap(old, root) };
            const step = recordNewPage([pages]);
            keepPages(step, [old, root], String(a.text).length * 2);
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
        document.addEventListener('input', reportAfterDrawing, true);
        return true;
    },
});

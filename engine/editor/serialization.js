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

Object.assign(OPS, {
    serialize: () => ({
        doctype: doctypeText(),
        html: document.documentElement ? withoutMarkers(document.documentElement.outerHTML) : '',
        charset: document.characterSet,
    }),
    replaceDocument: a => {
        // The whole markup becomes the page: head, body and their attributes as the text
        // says, parsed as a document of its own and put in place of ours.
        const parsed = new DOMParser().parseFromString(String(a.text), 'text/html');
        const root = document.adoptNode(parsed.documentElement);
        clearControl();
        document.replaceChild(root, document.documentElement);
        refreshStyles();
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

// The element tree: finding elements, making them and moving them about.

function handles(list) {
    return Array.from(list).filter(el => !isOurs(el)).map(handleOf);
}

function body() {
    if (!document.body)
        throw fail('La página no tiene cuerpo.');
    return document.body;
}

Object.assign(OPS, {
    body: () => handleOf(body()),
    documentElement: () => handleOf(document.documentElement),
    activeElement: () => handleOf(document.activeElement),
    createElement: a => handleOf(document.createElement(String(a.tag))),
    getElementById: a => handleOf(document.getElementById(String(a.id))),
    tags: a => handles((a.root ? resolve(a.root) : document).getElementsByTagName(String(a.tag))),
    children: a => handles(resolve(a.element).children),
    parent: a => handleOf(resolve(a.element).parentElement),
    anchors: () => handles(document.anchors),
    images: () => handles(document.images),
    appendChild: a => { resolve(a.parent).appendChild(resolve(a.child)); return true; },
    insertBefore: a => {
        const parent = resolve(a.parent);
        parent.insertBefore(resolve(a.child), a.reference ? resolve(a.reference) : null);
        return true;
    },
    removeChild: a => {
        const child = resolve(a.child);
        resolve(a.parent).removeChild(child);
        // The program holds what it takes out and may put it back.
        records.get(a.child).attached = false;
        return true;
    },
    addOption: a => {
        const select = resolve(a.select);
        if (select.tagName !== 'SELECT')
            throw fail('El elemento no es una lista de selección.');
        const index = a.index === null || a.index === undefined ? -1 : Number(a.index);
        if (!Number.isInteger(index))
            throw fail('La posición «' + a.index + '» de la opción no es un número entero.');
        // Negative, or past the last option: at the end.
        const atEnd = index < 0 || index >= select.options.length;
        select.add(resolve(a.option), atEnd ? null : index);
        return true;
    },
});

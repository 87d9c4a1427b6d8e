// Members of elements and of the document, read and written by name, letter case ignored.

function toBoolean(value, member) {
    if (typeof value === 'boolean')
        return value;
    if (typeof value === 'number')
        return value !== 0;
    const text = String(value).trim().toLowerCase();
    if (text === 'true' || text === 'verdadero')
        return true;
    if (text === 'false' || text === 'falso' || text === '')
        return false;
    throw fail('El valor «' + value + '» de ' + member + ' no es verdadero ni falso.');
}

function toIntegerText(value, member) {
    if (value === null || value === undefined)
        return '';
    if (typeof value === 'number') {
        if (!Number.isInteger(value))
            throw fail('El valor «' + value + '» de ' + member + ' no es un número entero.');
        return String(value);
    }
    const text = String(value).trim();
    if (text === '')
        return '';
    if (!/^[-+]?\d+$/.test(text))
        throw fail('El valor «' + value + '» de ' + member + ' no es un número válido.');
    return String(parseInt(text, 10));
}

function textMember(attribute) {
    return {
        get: el => el.getAttribute(attribute) || '',
        set: (el, v) => el.setAttribute(attribute, v === null || v === undefined ? '' : String(v)),
    };
}

function integerMember(attribute, property) {
    return {
        get: el => {
            const text = el.getAttribute(attribute);
            if (text !== null && /^\s*[-+]?\d+/.test(text))
                return parseInt(text, 10);
            const own = property && typeof el[property] === 'number' ? el[property] : 0;
            return own;
        },
        set: (el, v, member) => {
            const text = toIntegerText(v, member);
            if (text === '')
                el.removeAttribute(attribute);
            else
                el.setAttribute(attribute, text);
        },
    };
}

// An attribute that an empty value takes away, rather than leaving it there empty.
function optionalMember(attribute) {
    return {
        get: el => el.getAttribute(attribute) || '',
        set: (el, v) => {
            const text = v === null || v === undefined ? '' : String(v);
            if (text.trim() === '')
                el.removeAttribute(attribute);
            else
                el.setAttribute(attribute, text);
        },
    };
}

function booleanMember(attribute) {
    return {
        get: el => el.hasAttribute(attribute),
        set: (el, v, member) => {
            if (toBoolean(v, member))
                el.setAttribute(attribute, '');
            else
                el.removeAttribute(attribute);
        },
    };
}

function styleMember(property) {
    return {
        get: el => el.style[property] || '',
        set: (el, v, member) => {
            const text = v === null || v === undefined ? '' : String(v);
            el.style[property] = text;
            if (text.trim() !== '' && el.style[property] === '')
                throw fail('El valor «' + text + '» de ' + member + ' no es válido.');
        },
    };
}

const textMemberOf = {
    get: el => el.tagName === 'TEXTAREA' ? el.textContent : el.innerText,
    set: (el, v) => {
        const text = v === null || v === undefined ? '' : String(v);
        if (el.tagName === 'TEXTAREA' || el.tagName === 'OPTION' || el.tagName === 'TITLE')
            el.textContent = text;
        else
            el.innerText = text;
    },
};

const MEMBERS = {
    name: textMember('name'),
    id: textMember('id'),
    value: {
        get: el => {
            if (el.tagName === 'TEXTAREA')
                return el.textContent;
            if (el.tagName === 'SELECT')
                return el.value;
            if (el.tagName === 'BUTTON' && !el.hasAttribute('value'))
                return el.textContent;
            return el.getAttribute('value') || '';
        },
        set: (el, v) => {
            const text = v === null || v === undefined ? '' : String(v);
            if (el.tagName === 'TEXTAREA') {
                el.textContent = text;
                return;
            }
            // A button shows its content, not its value: a button of plain text labelled by
            // its value alone is labelled with the new value; one holding pictures or other
            // elements, or a caption of its own beside its value, keeps it.
            const before = el.getAttribute('value');
            el.setAttribute('value', text);
            if (el.tagName === 'BUTTON' && !el.firstElementChild &&
                (before === null || el.textContent === before))
                el.textContent = text;
        },
    },
    tabindex: integerMember('tabindex', 'tabIndex'),
    disabled: booleanMember('disabled'),
    readonly: booleanMember('readonly'),
    checked: booleanMember('checked'),
    selected: booleanMember('selected'),
    multiple: booleanMember('multiple'),
    src: textMember('src'),
    alt: textMember('alt'),
    href: textMember('href'),
    border: textMember('border'),
    hspace: integerMember('hspace', 'hspace'),
    vspace: integerMember('vspace', 'vspace'),
    align: textMember('align'),
    scrolling: textMember('scrolling'),
    width: textMember('width'),
    height: textMember('height'),
    size: textMember('size'),
    maxlength: textMember('maxlength'),
    cols: textMember('cols'),
    rows: textMember('rows'),
    direction: textMember('direction'),
    scrolldelay: integerMember('scrolldelay', 'scrollDelay'),
    scrollamount: integerMember('scrollamount', 'scrollAmount'),
    behavior: textMember('behavior'),
    loop: integerMember('loop', 'loop'),
    bgcolor: textMember('bgcolor'),
    rowspan: integerMember('rowspan', 'rowSpan'),
    colspan: integerMember('colspan', 'colSpan'),
    background: textMember('background'),
    topmargin: textMember('topmargin'),
    leftmargin: textMember('leftmargin'),
    innertext: textMemberOf,
    text: textMemberOf,
    innerhtml: { get: el => withoutMarkers(el.innerHTML), set: (el, v) => { el.innerHTML = String(v); } },
    outerhtml: { get: el => withoutMarkers(el.outerHTML) },
    tagname: { get: el => el.tagName.toUpperCase() },
    type: {
        get: el => String(typeof el.type === 'string' ? el.type : (el.getAttribute('type') || '')).toLowerCase(),
        set: (el, v) => el.setAttribute('type', String(v)),
    },
    length: {
        get: el => el.tagName === 'SELECT' ? el.options.length : el.children.length,
        set: (el, v, member) => {
            if (el.tagName !== 'SELECT')
                throw fail('Solo una lista de selección tiene ' + member + '.');
            const text = toIntegerText(v, member);
            const count = text === '' ? NaN : Number(text);
            if (!(count >= 0))
                throw fail('El valor «' + v + '» de ' + member + ' no es un número de ' +
                           'opciones (0 o más).');
            // Each turn takes one option away; one that stays (the page holds on to it)
            // ends the loop instead of repeating it for ever.
            for (let left = el.options.length; left > count; --left) {
                el.remove(left - 1);
                if (el.options.length >= left)
                    break;
            }
        },
    },
    'style.bordercolor': styleMember('borderColor'),
    'style.background': styleMember('background'),
    'style.backgroundcolor': styleMember('backgroundColor'),
    'style.borderwidth': styleMember('borderWidth'),
    'style.borderstyle': styleMember('borderStyle'),
    'style.width': styleMember('width'),
    'style.height': styleMember('height'),
    'style.position': styleMember('position'),
    'style.left': styleMember('left'),
    'style.top': styleMember('top'),
};

function memberOf(name) {
    const key = String(name).toLowerCase();
    if (MEMBERS[key])
        return MEMBERS[key];
    // "attr.width": the attribute itself, taken away by an empty value.
    const optional = /^attr\.([a-z][a-z0-9-]*)$/.exec(key);
    if (optional)
        return optionalMember(optional[1]);
    if (!/^[a-z][a-z0-9-]*$/.test(key))
        throw fail('El miembro «' + name + '» no existe.');
    return textMember(key);
}

function getMember(el, name) {
    const member = memberOf(name);
    if (!member.get)
        throw fail('El miembro «' + name + '» no se puede leer.');
    return member.get(el);
}

function setMember(el, name, value) {
    const member = memberOf(name);
    if (!member.set)
        throw fail('El miembro «' + name + '» no se puede escribir.');
    member.set(el, value, name);
}

function snapshot(el, depth) {
    const attributes = {};
    for (const attr of el.attributes)
        attributes[attr.name] = attr.value;
    const style = {};
    for (let i = 0; i < el.style.length; ++i)
        style[el.style[i]] = el.style.getPropertyValue(el.style[i]);
    const children = [];
    if (depth > 0 && ['SELECT', 'FIELDSET', 'OPTGROUP'].includes(el.tagName)) {
        for (const child of el.children) {
            if (!isOurs(child))
                children.push(snapshot(child, depth - 1));
        }
    }
    return {
        tagName: el.tagName.toUpperCase(),
        type: MEMBERS.type.get(el),
        innerText: textMemberOf.get(el),
        attributes: attributes,
        style: style,
        children: children,
    };
}

function documentMember(name) {
    switch (String(name).toLowerCase()) {
    case 'title': return document.title;
    case 'bgcolor': return document.bgColor;
    case 'fgcolor': return document.fgColor;
    case 'linkcolor': return document.linkColor;
    case 'vlinkcolor': return document.vlinkColor;
    case 'alinkcolor': return document.alinkColor;
    case 'designmode': return designOn() ? 'On' : 'Off';
    case 'readystate': return document.readyState;
    case 'characterset': return document.characterSet;
    case 'outerhtml': return documentMarkup();
    case 'selectiontext': return String(document.getSelection() || '');
    default: throw fail('El documento no tiene el miembro «' + name + '».');
    }
}

function setDocumentMember(name, value) {
    const text = value === null || value === undefined ? '' : String(value);
    switch (String(name).toLowerCase()) {
    case 'title': document.title = text; return;
    case 'bgcolor': document.bgColor = text; return;
    case 'fgcolor': document.fgColor = text; return;
    case 'linkcolor': document.linkColor = text; return;
    case 'vlinkcolor': document.vlinkColor = text; return;
    case 'alinkcolor': document.alinkColor = text; return;
    case 'designmode': {
        const on = text.toLowerCase() === 'on';
        if (!on && text.toLowerCase() !== 'off')
            throw fail('El modo de diseño es «On» u «Off».');
        document.designMode = on ? 'on' : 'off';
        if (!on)
            clearControl();
        refreshStyles();
        return;
    }
    default: throw fail('El miembro «' + name + '» del documento no se puede escribir.');
    }
}

Object.assign(OPS, {
    getDocument: a => documentMember(a.name),
    setDocument: a => { setDocumentMember(a.name, a.value); return true; },
    getMember: a => getMember(resolve(a.element), a.name),
    getMembers: a => a.elements.map(id => getMember(resolve(id), a.name)),
    setMember: a => { setMember(resolve(a.element), a.name, a.value); return true; },
    snapshot: a => snapshot(resolve(a.element), 2),
    rect: a => {
        const el = resolve(a.element);
        const r = fieldMarkerRect(el) || el.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
    },
});

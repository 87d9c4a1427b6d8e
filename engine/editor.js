// The editor's side of the page. Runs in the application's isolated world: it shares the
// document with the page but none of the page's script globals, and the page cannot see it.
// Everything it adds for its own work lives outside the document tree (an adopted style sheet,
// maps of handles), so the serialized page never carries it.
(function () {
    'use strict';
    if (window.__zarvela)
        return;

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

    const OBJECT_TAGS = new Set(['INPUT', 'BUTTON', 'SELECT', 'TEXTAREA', 'IMG', 'IFRAME',
                                 'MARQUEE', 'FIELDSET', 'TABLE']);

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
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.zarvelaBridge;
            while (pending.length) {
                const item = pending.shift();
                bridge[item[0]].apply(bridge, item[1]);
            }
        });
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

    // Our look in the page (the selected object's outline, frames that do not take the mouse
    // in design mode) lives in a style sheet adopted by the document, which is no part of the
    // page's markup. It is only made once there is something to show: adding a style sheet
    // to a large page makes the engine restyle all of it.
    function refreshStyles() {
        let rules = '';
        if (designOn() && document.getElementsByTagName('iframe').length > 0)
            rules += 'iframe { pointer-events: none !important; }\n';
        if (control && control.isConnected)
            rules += pathSelector(control) +
                ' { outline: 2px dashed #3169c6 !important; outline-offset: 1px !important; }\n';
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

    function iframeAt(x, y) {
        const frames = document.getElementsByTagName('iframe');
        for (let i = frames.length - 1; i >= 0; --i) {
            const r = frames[i].getBoundingClientRect();
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return frames[i];
        }
        return null;
    }

    function objectUnder(event) {
        const frame = iframeAt(event.clientX, event.clientY);
        if (frame)
            return frame;
        const target = event.target;
        return target && OBJECT_TAGS.has(target.tagName) ? target : null;
    }

    function sourceOf(event) {
        return iframeAt(event.clientX, event.clientY) || event.target;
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

    window.addEventListener('contextmenu', function (event) {
        if (!designOn())
            return;
        event.preventDefault();
        send('contextMenu', [handleOf(sourceOf(event)), event.clientX, event.clientY]);
    }, true);

    function onSelectionChange() {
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

    // ---- members -------------------------------------------------------------------------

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
                return el.getAttribute('value') || '';
            },
            set: (el, v) => {
                const text = v === null || v === undefined ? '' : String(v);
                if (el.tagName === 'TEXTAREA')
                    el.textContent = text;
                else
                    el.setAttribute('value', text);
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
                const count = parseInt(toIntegerText(v, member) || '0', 10);
                while (el.options.length > count)
                    el.remove(el.options.length - 1);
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

    // ---- selection and insertion ---------------------------------------------------------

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

    function selectionElement() {
        const sel = document.getSelection();
        if (control && control.isConnected && selectionIsControl())
            return control;
        if (!sel || sel.rangeCount === 0)
            return null;
        let node = sel.getRangeAt(0).commonAncestorContainer;
        if (node.nodeType !== Node.ELEMENT_NODE)
            node = node.parentElement;
        return node;
    }

    function closestAt(selector) {
        const el = selectionElement();
        return el && el.closest ? el.closest(selector) : null;
    }

    function absolutePosition(on) {
        const el = selectionElement();
        if (!el || el === document.body || el === document.documentElement)
            throw fail('No hay ningún objeto seleccionado.');
        if (toBoolean(on, 'AbsolutePosition')) {
            const left = el.offsetLeft;
            const top = el.offsetTop;
            el.style.position = 'absolute';
            el.style.left = left + 'px';
            el.style.top = top + 'px';
        } else {
            el.style.removeProperty('position');
            el.style.removeProperty('left');
            el.style.removeProperty('top');
            if (el.getAttribute('style') === '')
                el.removeAttribute('style');
        }
        return true;
    }

    function createBookmark(name) {
        const text = name === null || name === undefined ? '' : String(name);
        if (text === '')
            return false;
        prepareInsertion();
        const sel = document.getSelection();
        if (sel.isCollapsed) {
            const anchor = document.createElement('a');
            anchor.setAttribute('name', text);
            insertNode(anchor, null);
            return true;
        }
        // Wrap the selection the way a link wraps it, then turn the links into named anchors.
        const marker = 'about:zarvela-bookmark-' + docKey + '-' + nextId++;
        document.execCommand('createLink', false, marker);
        for (const a of Array.from(document.querySelectorAll('a[href]'))) {
            if (a.getAttribute('href') === marker) {
                a.removeAttribute('href');
                a.setAttribute('name', text);
            }
        }
        return true;
    }

    function unwrap(el) {
        const parent = el.parentNode;
        while (el.firstChild)
            parent.insertBefore(el.firstChild, el);
        parent.removeChild(el);
    }

    function unBookmark() {
        const sel = document.getSelection();
        if (!sel || sel.rangeCount === 0)
            return false;
        const range = sel.getRangeAt(0);
        const anchors = new Set();
        const around = closestAt('a');
        if (around)
            anchors.add(around);
        for (const a of Array.from(document.getElementsByTagName('a'))) {
            if (range.intersectsNode(a) && !range.collapsed)
                anchors.add(a);
        }
        if (anchors.size === 0)
            return false;
        anchors.forEach(unwrap);
        return true;
    }

    function linkAtSelection() {
        const a = closestAt('a[href]');
        return a ? { href: a.getAttribute('href') || '' } : null;
    }

    function imageAtSelection() {
        const el = selectionElement();
        return el && el.tagName === 'IMG' ? { src: el.getAttribute('src') || '', alt: el.getAttribute('alt') || '' } : null;
    }

    function createLink(href) {
        prepareNativeEdit();
        const sel = document.getSelection();
        const existing = closestAt('a[href]');
        if (sel.isCollapsed && existing) {
            const range = document.createRange();
            range.selectNode(existing);
            sel.removeAllRanges();
            sel.addRange(range);
        }
        if (sel.isCollapsed) {
            const a = document.createElement('a');
            a.setAttribute('href', String(href));
            a.textContent = String(href);
            insertMarkup(a.outerHTML, 'a');
            return true;
        }
        return document.execCommand('createLink', false, String(href));
    }

    function insertImage(src, alt) {
        prepareNativeEdit();
        const img = document.createElement('img');
        img.setAttribute('src', String(src));
        if (alt !== null && alt !== undefined && String(alt) !== '')
            img.setAttribute('alt', String(alt));
        const inserted = insertMarkup(img.outerHTML, 'img');
        selectControl(inserted, false);
        return handleOf(inserted);
    }

    function native(name, value) {
        if (!designOn() && name !== 'selectAll' && name !== 'copy')
            throw fail('La página no está en modo de diseño.');
        if (control && control.isConnected)
            selectControl(control, false);
        if (name !== 'undo' && name !== 'redo' && name !== 'selectAll')
            ensureSelection();
        const hasValue = value !== null && value !== undefined;
        const history = name === 'undo' || name === 'redo';
        if (history)
            historyBefore = markerStates();
        const done = document.execCommand(name, false, hasValue ? String(value) : undefined);
        if (history)
            followHistory();
        return done;
    }

    // ---- text ranges ---------------------------------------------------------------------

    function textIndex(root) {
        const nodes = [];
        const starts = [];
        let text = '';
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            nodes.push(node);
            starts.push(text.length);
            text += node.data;
        }
        return { nodes: nodes, starts: starts, text: text };
    }

    function offsetOf(index, container, offset) {
        if (container.nodeType === Node.TEXT_NODE) {
            const i = index.nodes.indexOf(container);
            if (i >= 0)
                return index.starts[i] + offset;
        }
        const probe = document.createRange();
        probe.setStart(container, offset);
        let position = index.text.length;
        for (let i = 0; i < index.nodes.length; ++i) {
            if (probe.comparePoint(index.nodes[i], 0) >= 0) {
                position = index.starts[i];
                break;
            }
        }
        return position;
    }

    function pointAt(index, position, preferEnd) {
        for (let i = 0; i < index.nodes.length; ++i) {
            const start = index.starts[i];
            const end = start + index.nodes[i].data.length;
            if (position < end || (preferEnd && position === end))
                return [index.nodes[i], position - start];
        }
        const last = index.nodes[index.nodes.length - 1];
        return last ? [last, last.data.length] : [document.body, document.body.childNodes.length];
    }

    const WORD = /[\p{L}\p{N}_]/u;

    function isWholeWord(text, start, length) {
        const before = start > 0 ? text[start - 1] : '';
        const after = start + length < text.length ? text[start + length] : '';
        return !(before && WORD.test(before)) && !(after && WORD.test(after));
    }

    function findText(range, needle, count, flags) {
        if (needle === '')
            return false;
        const index = textIndex(document.body);
        const matchCase = (flags & 4) !== 0;
        const wholeWord = (flags & 2) !== 0;
        const haystack = matchCase ? index.text : index.text.toLowerCase();
        const wanted = matchCase ? needle : needle.toLowerCase();
        const from = offsetOf(index, range.startContainer, range.startOffset);
        const to = range.collapsed ? null : offsetOf(index, range.endContainer, range.endOffset);
        const backward = count < 0;
        let found = -1;
        if (!backward) {
            const limit = to === null ? haystack.length : to;
            for (let at = haystack.indexOf(wanted, from); at >= 0 && at + wanted.length <= limit;
                 at = haystack.indexOf(wanted, at + 1)) {
                if (!wholeWord || isWholeWord(index.text, at, wanted.length)) {
                    found = at;
                    break;
                }
            }
        } else {
            const end = to === null ? from : to;
            const lowest = to === null ? 0 : from;
            for (let at = haystack.lastIndexOf(wanted, end - wanted.length); at >= lowest;
                 at = haystack.lastIndexOf(wanted, at - 1)) {
                if (!wholeWord || isWholeWord(index.text, at, wanted.length)) {
                    found = at;
                    break;
                }
                if (at === 0)
                    break;
            }
        }
        if (found < 0)
            return false;
        const start = pointAt(index, found, false);
        const end = pointAt(index, found + wanted.length, true);
        range.setStart(start[0], start[1]);
        range.setEnd(end[0], end[1]);
        return true;
    }

    function setRangeText(range, text) {
        const sel = document.getSelection();
        if (designOn()) {
            sel.removeAllRanges();
            sel.addRange(range.cloneRange());
            if (text === '')
                document.execCommand('delete', false);
            else
                document.execCommand('insertText', false, text);
            const now = sel.getRangeAt(0);
            range.setStart(now.startContainer, now.startOffset);
            range.setEnd(now.endContainer, now.endOffset);
        } else {
            range.deleteContents();
            const node = document.createTextNode(text);
            range.insertNode(node);
            range.setStartAfter(node);
            range.collapse(true);
        }
    }

    // ---- the page as text ----------------------------------------------------------------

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

    function handles(list) {
        return Array.from(list).filter(el => !isOurs(el)).map(handleOf);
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
        case 'outerhtml': return document.documentElement ? withoutMarkers(document.documentElement.outerHTML) : '';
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

    function body() {
        if (!document.body)
            throw fail('La página no tiene cuerpo.');
        return document.body;
    }

    const OPS = {
        ping: () => docKey,
        getDocument: a => documentMember(a.name),
        setDocument: a => { setDocumentMember(a.name, a.value); return true; },
        body: () => handleOf(body()),
        documentElement: () => handleOf(document.documentElement),
        activeElement: () => handleOf(document.activeElement),
        serialize: () => ({
            doctype: doctypeText(),
            html: document.documentElement ? withoutMarkers(document.documentElement.outerHTML) : '',
            charset: document.characterSet,
        }),
        getMember: a => getMember(resolve(a.element), a.name),
        setMember: a => { setMember(resolve(a.element), a.name, a.value); return true; },
        snapshot: a => snapshot(resolve(a.element), 2),
        rect: a => {
            const r = resolve(a.element).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];
        },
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
            const index = a.index === null || a.index === undefined ? null : Number(a.index);
            select.add(resolve(a.option), index === null || index < 0 ? null : index);
            return true;
        },
        applyPlan: a => applyPlan(a.plan),
        native: a => native(a.name, a.value),
        absolutePosition: a => absolutePosition(a.value),
        createBookmark: a => createBookmark(a.value),
        unBookmark: () => unBookmark(),
        createLink: a => createLink(a.value),
        insertImage: a => insertImage(a.src, a.alt),
        linkAtSelection: () => linkAtSelection(),
        imageAtSelection: () => imageAtSelection(),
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
        bodyTextRange: () => {
            const range = document.createRange();
            range.selectNodeContents(body());
            return keepRange(range);
        },
        selectionRange: () => {
            const sel = document.getSelection();
            if (sel && sel.rangeCount > 0)
                return keepRange(sel.getRangeAt(0).cloneRange());
            const range = document.createRange();
            range.selectNodeContents(body());
            range.collapse(true);
            return keepRange(range);
        },
        rangeText: a => resolveRange(a.range).toString(),
        setRangeText: a => { setRangeText(resolveRange(a.range), String(a.text)); return true; },
        collapseRange: a => { resolveRange(a.range).collapse(!!a.toStart); return true; },
        findText: a => findText(resolveRange(a.range), String(a.text), Number(a.count || 0), Number(a.flags || 0)),
        selectRange: a => {
            const sel = document.getSelection();
            sel.removeAllRanges();
            sel.addRange(resolveRange(a.range).cloneRange());
            return true;
        },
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
    };

    // What changes the page; reading it, selecting in it and design mode do not.
    const CHANGES = new Set(['setMember', 'appendChild', 'insertBefore', 'removeChild', 'addOption',
                             'applyPlan', 'absolutePosition', 'createBookmark', 'unBookmark',
                             'createLink', 'insertImage', 'setRangeText', 'writeDocument',
                             'replaceDocument']);

    function changesPage(request) {
        const args = request.args || {};
        if (request.op === 'setDocument')
            return String(args.name).toLowerCase() !== 'designmode';
        if (request.op === 'native')
            return !['selectAll', 'copy'].includes(args.name);
        return CHANGES.has(request.op);
    }

    OPS.isModified = () => modified;
    OPS.setModified = a => { modified = !!a.value; return true; };

    window.__zarvela = {
        run: function (request) {
            try {
                const op = OPS[request.op];
                if (!op)
                    throw fail('Operación desconocida: ' + request.op);
                const value = op(request.args || {});
                if (changesPage(request))
                    modified = true;
                return { ok: true, value: value === undefined ? null : value };
            } catch (e) {
                return { ok: false, error: String(e && e.message ? e.message : e) };
            }
        },
    };

    connectBridge();
})();

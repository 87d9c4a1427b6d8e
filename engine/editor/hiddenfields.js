// Hidden fields in the design view. The engine gives a hidden input no box, whatever its
// style says, so there would be nothing to see or double-click: each shows as a small marker
// of ours, drawn at the place the field holds in the text. The markers live in a layer in a
// closed shadow root; what the page holds of it is one empty element after the body, which
// no list of elements names (isOurs) and every text we hand out leaves out (withoutMarkers).
// Only a page in design mode has it; the preview, the source and the saved file never do.

const LAYER_VALUE = 'campos-ocultos';
const LAYER_MARKUP = '<span ' + MARKER + '="' + LAYER_VALUE + '"></span>';
const FIELD_MARKER_SIZE = 14;
const LAYER_STYLE =
    ':host { all: initial !important; display: block !important; ' +
    'position: absolute !important; left: 0 !important; top: 0 !important; ' +
    'width: 0 !important; height: 0 !important; overflow: visible !important; ' +
    'visibility: visible !important; z-index: 2147483647 !important; ' +
    'pointer-events: none !important; }\n' +
    'div { position: absolute; box-sizing: border-box; width: ' + FIELD_MARKER_SIZE + 'px; ' +
    'height: ' + FIELD_MARKER_SIZE + 'px; border: 1px solid #808080; background: #ffffe1; ' +
    'color: #404040; font: bold 9px/12px sans-serif; text-align: center; cursor: default; ' +
    'pointer-events: auto; user-select: none; }\n';
let fieldLayer = null; // { host, markers: [{ box, field }] }
let fieldMarkersDue = false;

function withoutFieldLayer(html) {
    return html.indexOf(LAYER_MARKUP) < 0 ? html : html.split(LAYER_MARKUP).join('');
}

function hiddenFields() {
    return Array.prototype.filter.call(document.getElementsByTagName('input'),
                                       el => el.type === 'hidden');
}

function isLayerElement(node) {
    return node.nodeType === Node.ELEMENT_NODE && node.getAttribute(MARKER) === LAYER_VALUE;
}

// Where a field without a box stands: just after what is drawn before it, or else where what
// follows it begins, or else where its nearest drawn container begins.
function placeOfField(field) {
    const rectsOf = node => {
        if (node.nodeType === Node.TEXT_NODE && node.data.length > 0) {
            const range = document.createRange();
            range.selectNodeContents(node);
            return range.getClientRects();
        }
        if (node.nodeType === Node.ELEMENT_NODE && !isOurs(node))
            return node.getClientRects();
        return [];
    };
    for (let node = field.previousSibling; node; node = node.previousSibling) {
        const rects = rectsOf(node);
        if (rects.length > 0)
            return { x: rects[rects.length - 1].right, y: rects[rects.length - 1].top };
    }
    for (let node = field.nextSibling; node; node = node.nextSibling) {
        const rects = rectsOf(node);
        if (rects.length > 0)
            return { x: rects[0].left, y: rects[0].top };
    }
    for (let node = field.parentElement; node; node = node.parentElement) {
        const rects = node.getClientRects();
        if (rects.length > 0)
            return { x: rects[0].left, y: rects[0].top };
    }
    return { x: 0, y: 0 };
}

function removeFieldLayer() {
    if (!fieldLayer)
        return;
    fieldLayer.host.remove();
    fieldLayer = null;
}

// One layer, the last child of the document element: a layer that came back with an earlier
// document element (an undo of a source edit) is dropped.
function ensureFieldLayer() {
    const root = document.documentElement;
    for (const child of Array.from(root.children)) {
        if (isLayerElement(child) && (!fieldLayer || child !== fieldLayer.host))
            child.remove();
    }
    if (fieldLayer && root.lastElementChild === fieldLayer.host)
        return;
    removeFieldLayer();
    const host = document.createElement('span');
    host.setAttribute(MARKER, LAYER_VALUE);
    const shadow = host.attachShadow({ mode: 'closed' });
    const style = document.createElement('style');
    style.textContent = LAYER_STYLE;
    shadow.appendChild(style);
    root.appendChild(host);
    fieldLayer = { host: host, shadow: shadow, markers: [] };
}

function refreshFieldMarkers() {
    fieldMarkersDue = false;
    const fields = designOn() && document.documentElement ? hiddenFields() : [];
    if (fields.length === 0) {
        removeFieldLayer();
        return;
    }
    ensureFieldLayer();
    const origin = fieldLayer.host.getBoundingClientRect();
    const taken = [];
    const markers = fields.map(function (field, i) {
        const marker = fieldLayer.markers[i] || { box: document.createElement('div') };
        marker.field = field;
        const place = placeOfField(field);
        let x = place.x;
        // Fields side by side show side by side.
        while (taken.some(p => p.y === place.y && Math.abs(p.x - x) < FIELD_MARKER_SIZE))
            x += FIELD_MARKER_SIZE + 1;
        taken.push({ x: x, y: place.y });
        marker.box.style.left = (x - origin.left) + 'px';
        marker.box.style.top = (place.y - origin.top) + 'px';
        marker.box.textContent = 'H';
        marker.box.title = 'Campo oculto ' + (field.name || '');
        marker.box.style.outline = field === control ? '2px dashed #3169c6' : '';
        if (marker.box.parentNode !== fieldLayer.shadow)
            fieldLayer.shadow.appendChild(marker.box);
        return marker;
    });
    for (const stale of fieldLayer.markers.slice(markers.length))
        stale.box.remove();
    fieldLayer.markers = markers;
}

function scheduleFieldMarkers() {
    if (fieldMarkersDue)
        return;
    fieldMarkersDue = true;
    // Not a timer: the engine fires no timers in a page whose scripts are off, ours included.
    queueMicrotask(refreshFieldMarkers);
}

// The field whose marker is at the pointer, when the pointer is on the layer.
function fieldUnder(event) {
    if (!fieldLayer || event.target !== fieldLayer.host)
        return null;
    const found = fieldLayer.markers.find(function (marker) {
        const r = marker.box.getBoundingClientRect();
        return event.clientX >= r.left && event.clientX < r.right &&
            event.clientY >= r.top && event.clientY < r.bottom;
    });
    return found && found.field.isConnected ? found.field : null;
}

// Where the marker of `field` is drawn, or null when it has none.
function fieldMarkerRect(field) {
    if (!fieldLayer || field.tagName !== 'INPUT' || field.type !== 'hidden')
        return null;
    refreshFieldMarkers();
    const marker = fieldLayer && fieldLayer.markers.find(m => m.field === field);
    return marker ? marker.box.getBoundingClientRect() : null;
}

// Fields come and go, and what is written before them moves them; the markers follow once
// the change is over. Watching costs one look at each batch of changes while there is
// neither a marker nor a field coming in.
const fieldWatch = new MutationObserver(function (changes) {
    const bringsField = node => node.nodeType === Node.ELEMENT_NODE && !isLayerElement(node) &&
        (node.tagName === 'INPUT' || node.getElementsByTagName('input').length > 0);
    if (fieldLayer || changes.some(change => change.type === 'attributes' ||
                                   Array.prototype.some.call(change.addedNodes, bringsField)))
        scheduleFieldMarkers();
});
let watchingFields = false;

function watchFields() {
    const on = designOn();
    if (on === watchingFields)
        return;
    watchingFields = on;
    if (on)
        fieldWatch.observe(document, { childList: true, subtree: true, characterData: true,
                                       attributes: true, attributeFilter: ['type', 'style',
                                                                           'class'] });
    else
        fieldWatch.disconnect();
}

window.addEventListener('resize', function () {
    if (fieldLayer)
        scheduleFieldMarkers();
});

// The page's window.external: the ten methods a map page calls to report to the map control.
// Calls made before the channel to the control is open wait in order and go out once it is.
(function () {
    'use strict';
    if (window.__nuvarExternal)
        return;
    var methods = ['onNuvarLoaded', 'onGraphicClicked', 'onGraphicRClicked', 'onPanEnd', 'onZoomEnd',
                   'onMapMouseDown', 'onMapMouseUp', 'onMapMouseMove', 'onMapRClicked', 'onMapDoubleClicked'];
    var functions = %FUNCTIONS%;
    var host = null;
    var waiting = [];

    function functionTable() {
        return functions.filter(function (n) { return typeof window[n] === 'function'; });
    }
    function send(method, args, table) {
        if (host)
            host.pageEvent(method, args, table);
        else
            waiting.push([method, args, table]);
    }

    var external = {};
    methods.forEach(function (m) {
        external[m] = function () {
            var args = Array.prototype.slice.call(arguments);
            send(m, args, m === 'onNuvarLoaded' ? functionTable() : []);
        };
    });
    Object.freeze(external);
    window.__nuvarExternal = external;
    try {
        Object.defineProperty(window, 'external', { value: external, configurable: false, writable: false });
    } catch (e) {
        window.external = external;
    }

    function open() {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            host = channel.objects.nuvarHost;
            var pending = waiting;
            waiting = [];
            pending.forEach(function (p) { host.pageEvent(p[0], p[1], p[2]); });
        });
    }
    if (typeof qt !== 'undefined' && qt.webChannelTransport)
        open();
    else
        document.addEventListener('DOMContentLoaded', open);
})();

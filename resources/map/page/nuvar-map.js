// The map page of the map control: a Leaflet map that offers the script functions the control
// calls and reports to it through window.external.
//
// The page address may carry a tile source: ?tiles=<URL template with {z}, {x} and {y},
// percent-encoded as a query value>, and
// optionally &maxZoom=<n> and &attribution=<the tile server's credit line, shown as text in the
// bottom right corner>. Without one the map draws a plain graticule and needs no network.
//
// Graphics arrive as JSON text. Colours are numbers 0xRRGGBB. Layers are drawn in their order,
// the last on top. All text from the host is set as text, never as markup.
(function () {
    'use strict';

    var map = null;
    var layers = [];          // in drawing order, the first at the bottom
    var selecting = null;     // the page's own region drawing (setRegion without arguments)

    // ---- helpers -----------------------------------------------------------------------------

    function parse(text) {
        if (typeof text !== 'string')
            return null;
        try {
            var v = JSON.parse(text);
            return v !== null && typeof v === 'object' ? v : null;
        } catch (e) {
            return null;
        }
    }
    function num(v, dflt) {
        var n = Number(v);
        return v === undefined || v === null || !isFinite(n) ? dflt : n;
    }
    function colour(v) {
        var n = num(v, 0) & 0xFFFFFF;
        return '#' + ('000000' + n.toString(16)).slice(-6);
    }
    function rgba(v, alpha) {
        var n = num(v, 0) & 0xFFFFFF;
        return 'rgba(' + (n >> 16) + ',' + ((n >> 8) & 255) + ',' + (n & 255) + ',' + Math.max(0, Math.min(1, num(alpha, 1))) + ')';
    }
    function report(method) {
        var ext = window.external;
        if (ext && typeof ext[method] === 'function')
            ext[method].apply(ext, Array.prototype.slice.call(arguments, 1));
    }
    function findLayer(id) {
        for (var i = 0; i < layers.length; ++i)
            if (layers[i].id === String(id))
                return layers[i];
        return null;
    }
    function paneName(layer) { return 'nuvar-' + layer.serial; }
    var serials = 0;

    // ---- background --------------------------------------------------------------------------

    var Graticule = L.GridLayer.extend({
        createTile: function (coords) {
            var tile = document.createElement('canvas');
            var size = this.getTileSize();
            tile.width = size.x;
            tile.height = size.y;
            var ctx = tile.getContext('2d');
            ctx.fillStyle = '#eef0ea';
            ctx.fillRect(0, 0, size.x, size.y);
            var z = coords.z;
            var origin = L.point(coords.x * size.x, coords.y * size.y);
            var nw = map.unproject(origin, z), se = map.unproject(origin.add(size), z);
            var degreesPerPixel = 360 / (256 * Math.pow(2, z));
            var steps = [30, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002, 0.0001];
            var step = steps[0];
            for (var i = 0; i < steps.length && steps[i] / degreesPerPixel >= 80; ++i)
                step = steps[i];
            ctx.strokeStyle = '#c9cfc0';
            ctx.fillStyle = '#8a927f';
            ctx.font = '10px sans-serif';
            ctx.lineWidth = 1;
            var digits = step >= 1 ? 0 : Math.ceil(-Math.log10(step));
            for (var lng = Math.floor(nw.lng / step) * step; lng <= se.lng; lng += step) {
                var x = Math.round(map.project([0, lng], z).x - origin.x) + 0.5;
                ctx.beginPath(); ctx.moveTo(x, 0); ctx.lineTo(x, size.y); ctx.stroke();
                ctx.fillText(lng.toFixed(digits), x + 2, 10);
            }
            for (var lat = Math.floor(se.lat / step) * step; lat <= nw.lat; lat += step) {
                if (lat < -85 || lat > 85)
                    continue;
                var y = Math.round(map.project([lat, 0], z).y - origin.y) + 0.5;
                ctx.beginPath(); ctx.moveTo(0, y); ctx.lineTo(size.x, y); ctx.stroke();
                ctx.fillText(lat.toFixed(digits), 2, y - 2);
            }
            return tile;
        }
    });

    // Leaflet shows a credit line as markup: the text from the address is escaped first.
    function asMarkupText(text) {
        return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
            .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
    }

    function background(params) {
        var tiles = params.get('tiles');
        var maxZoom = num(params.get('maxZoom'), 18);
        if (tiles)
            return L.tileLayer(tiles, { maxZoom: maxZoom, crossOrigin: false,
                                        attribution: asMarkupText(params.get('attribution') || '') });
        return new Graticule({ maxZoom: 18 });
    }

    // ---- drawing -----------------------------------------------------------------------------

    function labelOptions(label, graphic) {
        var position = num(label.position, 7);
        var dirs = ['top', 'top', 'top', 'left', 'center', 'right', 'bottom', 'bottom', 'bottom'];
        var dx = [-1, 0, 1, -1, 0, 1, -1, 0, 1][position] || 0;
        var isMarker = graphic === 'marker';
        return {
            permanent: true,
            interactive: false,
            direction: dirs[position] || 'bottom',
            className: 'nuvar-label',
            offset: isMarker ? [dx * 8, position <= 2 ? -6 : (position >= 6 ? 6 : 0)] : [0, 0],
            opacity: 1
        };
    }
    function labelContent(label) {
        return function () {
            var span = document.createElement('span');
            span.textContent = label.text === undefined ? '' : String(label.text);
            var s = span.style;
            s.fontSize = num(label.size, 15) + 'px';
            s.fontWeight = label.bold ? 'bold' : 'normal';
            s.color = colour(label.color);
            s.background = rgba(label.bkColor, label.alpha);
            s.border = label.border ? '1px solid ' + colour(label.borderColor) : 'none';
            return span;
        };
    }
    function bindLabel(layerObject, label, graphic) {
        if (label && typeof label === 'object')
            layerObject.bindTooltip(labelContent(label), labelOptions(label, graphic));
    }

    // The icon's elements are made only when the marker is shown, so that a layer of thousands
    // of clustered markers costs nothing for the ones hidden in clusters.
    var LazyIcon = L.DivIcon.extend({
        createIcon: function (oldIcon) {
            var div = L.DivIcon.prototype.createIcon.call(this, oldIcon);
            div.appendChild(this.options.build());
            return div;
        }
    });

    function markerIcon(m) {
        var size, build;
        if (m.imageSymbol && typeof m.imageSymbol === 'object') {
            var image = m.imageSymbol;
            size = Math.max(1, num(image.size, 12) * 2);
            build = function () {
                var img = document.createElement('img');
                img.className = 'nuvar-image';
                img.src = image.url === undefined ? '' : String(image.url);
                img.style.transform = 'rotate(' + num(image.angle, 0) + 'deg)';
                return img;
            };
        } else {
            var t = m.textSymbol && typeof m.textSymbol === 'object' ? m.textSymbol : {};
            size = Math.max(1, num(t.size, 15));
            build = function () {
                var dot = document.createElement('div');
                dot.className = 'nuvar-dot';
                dot.style.background = rgba(t.color, t.alpha);
                dot.style.border = t.border ? num(t.borderSize, 1) + 'px solid ' + colour(t.borderColor) : 'none';
                dot.style.transform = 'rotate(' + num(t.angle, 0) + 'deg)';
                return dot;
            };
        }
        return new LazyIcon({ html: '', build: build, className: 'nuvar-icon', iconSize: [size, size], iconAnchor: [size / 2, size / 2] });
    }

    function clusterIcon(options) {
        return function (cluster) {
            var count = cluster.getChildCount();
            var size = num(options.size, 30);
            var minC = num(options.minCount, 0), maxC = num(options.maxCount, 0);
            if (maxC > minC)
                size = size * (1 + Math.max(0, Math.min(1, (count - minC) / (maxC - minC))));
            var div = document.createElement('div');
            div.style.background = rgba(options.color, options.alpha);
            div.style.color = colour(options.textColor);
            div.style.fontSize = num(options.textSize, 15) + 'px';
            div.textContent = String(count);
            return L.divIcon({ html: div, className: 'nuvar-cluster', iconSize: [size, size] });
        };
    }

    function latLngs(path) {
        var out = [];
        if (Array.isArray(path))
            path.forEach(function (p) {
                if (p && typeof p === 'object')
                    out.push([num(p.y, 0), num(p.x, 0)]);
            });
        return out;
    }

    // ---- layers ------------------------------------------------------------------------------

    function makeMarkerGroup(layer) {
        if (layer.cluster)
            return L.markerClusterGroup({
                clusterPane: paneName(layer),
                maxClusterRadius: Math.max(num(layer.cluster.sizeInPixels, 22), num(layer.cluster.size, 30)),
                iconCreateFunction: clusterIcon(layer.cluster),
                showCoverageOnHover: false,
                animate: false,
                chunkedLoading: false
            });
        return L.layerGroup();
    }

    function newLayer(id) {
        var layer = { id: id, serial: ++serials, graphics: new Map(), pending: new Map(), visible: true, cluster: null };
        var pane = map.getPane(paneName(layer)) || map.createPane(paneName(layer));
        pane.style.display = '';
        layer.markers = makeMarkerGroup(layer);
        layer.shapes = L.layerGroup();
        layer.markers.addTo(map);
        layer.shapes.addTo(map);
        return layer;
    }

    function restack() {
        layers.forEach(function (layer, i) {
            map.getPane(paneName(layer)).style.zIndex = String(401 + i);
        });
    }

    function flush(layer) {
        if (layer.pending.size === 0)
            return;
        var add = Array.from(layer.pending.values());
        layer.pending.clear();
        if (layer.cluster)
            layer.markers.addLayers(add);
        else
            add.forEach(function (m) { layer.markers.addLayer(m); });
    }
    function flushAll() { layers.forEach(flush); }
    var flushQueued = false;
    function queueFlush() {
        if (flushQueued)
            return;
        flushQueued = true;
        Promise.resolve().then(function () { flushQueued = false; flushAll(); });
    }

    function removeGraphic(layer, id) {
        var g = layer.graphics.get(id);
        if (!g)
            return;
        layer.graphics.delete(id);
        if (layer.pending.get(id) === g.object)
            layer.pending.delete(id);
        else if (g.kind === 'marker')
            layer.markers.removeLayer(g.object);
        else
            layer.shapes.removeLayer(g.object);
    }

    function listen(layer, id, object) {
        object.on('click', function () { report('onGraphicClicked', layer.id, id); });
        object.on('contextmenu', function (e) {
            L.DomEvent.stop(e);
            report('onGraphicRClicked', layer.id, id);
        });
    }

    function setShown(layer, shown) {
        layer.visible = shown;
        [layer.markers, layer.shapes].forEach(function (g) {
            if (shown && !map.hasLayer(g))
                g.addTo(map);
            else if (!shown && map.hasLayer(g))
                map.removeLayer(g);
        });
    }

    function regroup(layer, cluster) {
        flush(layer);
        var markers = [];
        layer.graphics.forEach(function (g) { if (g.kind === 'marker') markers.push(g.object); });
        if (map.hasLayer(layer.markers))
            map.removeLayer(layer.markers);
        layer.cluster = cluster;
        layer.markers = makeMarkerGroup(layer);
        if (layer.cluster)
            layer.markers.addLayers(markers);
        else
            markers.forEach(function (m) { layer.markers.addLayer(m); });
        if (layer.visible)
            layer.markers.addTo(map);
    }

    // ---- the script interface ----------------------------------------------------------------

    window.appendLayer = function (json, index) {
        var desc = parse(json);
        if (!desc || desc.id === undefined || findLayer(desc.id))
            return;
        var layer = newLayer(String(desc.id));
        var i = num(index, -1);
        if (i < 0 || i >= layers.length)
            layers.push(layer);
        else
            layers.splice(i, 0, layer);
        restack();
    };

    window.deleteLayer = function (layerId) {
        var layer = findLayer(layerId);
        if (!layer)
            return;
        setShown(layer, false);
        map.getPane(paneName(layer)).style.display = 'none';
        layers.splice(layers.indexOf(layer), 1);
        restack();
    };

    window.visibleLayer = function (layerId, visible) {
        var layer = findLayer(layerId);
        if (layer)
            setShown(layer, !!num(visible, 0));
    };

    window.IsLayerVisible = function (layerId) {
        var layer = findLayer(layerId);
        return !!(layer && layer.visible);
    };

    window.enableCluster = function (layerId, json) {
        var layer = findLayer(layerId);
        var options = parse(json);
        if (layer && options)
            regroup(layer, options);
    };

    window.disableCluster = function (layerId) {
        var layer = findLayer(layerId);
        if (layer && layer.cluster)
            regroup(layer, null);
    };

    window.isClusterEnabled = function (layerId) {
        var layer = findLayer(layerId);
        if (layer)
            flush(layer);
        return !!(layer && layer.cluster);
    };

    window.setCenter = function (x, y) {
        map.setView([num(y, 0), num(x, 0)], map.getZoom(), { animate: false });
    };

    window.getCenter = function () {
        var c = map.getCenter();
        return JSON.stringify({ x: c.lng, y: c.lat });
    };

    window.setZoom = function (level) {
        map.setZoom(num(level, map.getZoom()), { animate: false });
    };

    window.getZoom = function () {
        return map.getZoom();
    };

    window.setExtent = function (layerId, idsJson) {
        var layer = findLayer(layerId);
        if (!layer)
            return;
        flush(layer);
        var ids = null;
        try { ids = JSON.parse(idsJson); } catch (e) { ids = null; }
        var bounds = L.latLngBounds([]);
        layer.graphics.forEach(function (g, id) {
            if (Array.isArray(ids) && ids.indexOf(id) < 0)
                return;
            bounds.extend(g.kind === 'marker' ? g.object.getLatLng() : g.object.getBounds());
        });
        if (bounds.isValid())
            map.fitBounds(bounds, { padding: [20, 20], maxZoom: 16, animate: false });
    };

    window.getScreen = function () {
        var b = map.getBounds();
        return JSON.stringify({ top: b.getNorth(), bottom: b.getSouth(), left: b.getWest(), right: b.getEast() });
    };

    window.setPoint = function (layerId, json) {
        var layer = findLayer(layerId);
        var m = parse(json);
        if (!layer || !m)
            return;
        var id = m.id === undefined ? '' : String(m.id);
        removeGraphic(layer, id);
        var marker = L.marker([num(m.y, 0), num(m.x, 0)], { icon: markerIcon(m), pane: paneName(layer), keyboard: false });
        if (m.label && typeof m.label === 'object') {
            // Labelled when first shown: markers hidden in clusters need no label yet.
            marker.once('add', function () {
                bindLabel(marker, m.label, 'marker');
                marker.openTooltip();
            });
        }
        listen(layer, id, marker);
        layer.graphics.set(id, { kind: 'marker', object: marker });
        layer.pending.set(id, marker);
        queueFlush();
    };

    function setShape(layerId, json, polygon) {
        var layer = findLayer(layerId);
        var s = parse(json);
        if (!layer || !s)
            return;
        var id = s.id === undefined ? '' : String(s.id);
        removeGraphic(layer, id);
        var points = latLngs(s.path);
        if (points.length === 0)
            return;
        var shape;
        if (polygon) {
            var r = s.regionSymbol && typeof s.regionSymbol === 'object' ? s.regionSymbol : {};
            var alpha = Math.max(0, Math.min(1, num(r.alpha, 1)));
            shape = L.polygon(points, { pane: paneName(layer), color: colour(r.color), weight: 1, opacity: Math.min(1, alpha + 0.3),
                                        fillColor: colour(r.color), fillOpacity: alpha });
        } else {
            var l = s.lineSymbol && typeof s.lineSymbol === 'object' ? s.lineSymbol : {};
            shape = L.polyline(points, { pane: paneName(layer), color: colour(l.color), weight: Math.max(1, num(l.size, 1)), opacity: 1 });
        }
        bindLabel(shape, s.label, polygon ? 'region' : 'line');
        listen(layer, id, shape);
        layer.graphics.set(id, { kind: polygon ? 'region' : 'line', object: shape });
        layer.shapes.addLayer(shape);
    }

    window.setLine = function (layerId, json) { setShape(layerId, json, false); };

    // With a layer and a region: draw the region. Without arguments: let the operator draw a
    // selection box with the mouse until mouseClick ends it.
    window.setRegion = function (layerId, json) {
        if (arguments.length === 0) {
            startSelecting();
            return;
        }
        setShape(layerId, json, true);
    };

    window.mouseClick = function () { stopSelecting(); };

    window.delGraphic = function (layerId, graphicId) {
        var layer = findLayer(layerId);
        if (layer)
            removeGraphic(layer, String(graphicId));
    };

    window.clearFeatures = function (layerId) {
        var layer = findLayer(layerId);
        if (!layer)
            return;
        layer.pending.clear();
        layer.graphics.clear();
        layer.markers.clearLayers();
        layer.shapes.clearLayers();
    };

    window.enablePan = function (enable) {
        if (num(enable, 0))
            map.dragging.enable();
        else
            map.dragging.disable();
    };

    window.toScreen = function (x, y) {
        var p = map.latLngToContainerPoint([num(y, 0), num(x, 0)]);
        return JSON.stringify({ x: p.x, y: p.y });
    };

    window.toMap = function (x, y) {
        var ll = map.containerPointToLatLng([num(x, 0), num(y, 0)]);
        return JSON.stringify({ x: ll.lng, y: ll.lat });
    };

    // ---- the page's own selection box --------------------------------------------------------

    function startSelecting() {
        stopSelecting();
        selecting = { start: null, box: null };
        map.getContainer().classList.add('nuvar-selecting');
    }
    function stopSelecting() {
        if (selecting && selecting.box)
            map.removeLayer(selecting.box);
        selecting = null;
        map.getContainer().classList.remove('nuvar-selecting');
    }
    function selectionMove(e) {
        if (!selecting || !selecting.start)
            return;
        var bounds = L.latLngBounds(selecting.start, e.latlng);
        if (selecting.box)
            selecting.box.setBounds(bounds);
        else
            selecting.box = L.rectangle(bounds, { color: '#3c64c8', weight: 1, fillOpacity: 0.2, interactive: false }).addTo(map);
    }

    // ---- start -------------------------------------------------------------------------------

    function start() {
        var params = new URLSearchParams(location.search);
        map = L.map('map', {
            center: [num(params.get('y'), 30.297688), num(params.get('x'), 120.152086)],
            zoom: num(params.get('zoom'), 7),
            attributionControl: false,
            keyboard: false,
            boxZoom: false,
            doubleClickZoom: false,
            fadeAnimation: false,
            zoomAnimation: false,
            markerZoomAnimation: false
        });
        var ground = background(params).addTo(map);
        if (ground.getAttribution && ground.getAttribution())
            L.control.attribution({ prefix: false }).addTo(map);

        function pixel(e) { return [Math.round(e.containerPoint.x), Math.round(e.containerPoint.y)]; }
        map.on('mousedown', function (e) {
            if (selecting && e.originalEvent.button === 0)
                selecting.start = e.latlng;
            var p = pixel(e);
            report('onMapMouseDown', p[0], p[1]);
        });
        map.on('mouseup', function (e) {
            if (selecting)
                selecting.start = null;
            var p = pixel(e);
            report('onMapMouseUp', p[0], p[1]);
        });
        map.on('mousemove', function (e) {
            selectionMove(e);
            var p = pixel(e);
            report('onMapMouseMove', p[0], p[1]);
        });
        map.on('contextmenu', function (e) { var p = pixel(e); report('onMapRClicked', p[0], p[1]); });
        map.on('dblclick', function (e) { var p = pixel(e); report('onMapDoubleClicked', p[0], p[1]); });
        map.on('moveend', function () { report('onPanEnd'); });
        map.on('zoomend', function () { report('onZoomEnd', map.getZoom()); });

        // For looking into the page from outside (tests, the browser's developer tools).
        window.nuvarMap = { map: map, layers: layers, flush: flushAll };
        report('onNuvarLoaded');
    }

    window.addEventListener('load', start);
})();

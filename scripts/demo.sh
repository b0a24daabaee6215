#!/usr/bin/env bash
# Sets up, builds (release) and runs the demo: the simulators of every server on loopback with the
# demo fixture, and Corvane with a program folder of its own whose settings point at them.
# Log in with the account "demo" and the password "demo123"; the live counts in the status bar
# climb as the simulator reports the positions of the account's vehicles.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "demo.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Corvane is a desktop program: run the demo on a desktop, or in a virtual display with" >&2
  echo "    xvfb-run -a -s '-screen 0 1600x1000x24' bash scripts/demo.sh" >&2
  exit 2
fi

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

bin="$PWD/build/release/bin"
home="${CORVANE_DEMO_HOME:-$PWD/build/release/demo-home}"
mkdir -p "$home/Config"
# The program's run-time files stay where the build put them.
for shared in Map sound; do
  [[ -e "$home/$shared" ]] || ln -s "$bin/$shared" "$home/$shared"
done

# The simulators' usual ports; the push link and the web command service are reached at their
# built-in addresses (127.0.0.1, ports 8011 and 8001).
cat > "$home/Config/Config.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Config>
	<Server>
		<Host>http://127.0.0.1:8080</Host>
		<MapDescrUrl>http://127.0.0.1:8082/geo/desc.ashx</MapDescrUrl>
		<DevCmdUrl>http://127.0.0.1:8080/qtn/webui/pelgrin.htm</DevCmdUrl>
		<UpdateUrl/>
	</Server>
	<Normal>
		<HisStars>3</HisStars>
		<DownLastGps>1</DownLastGps>
		<LoginVideo>1</LoginVideo>
		<DisplayUserName>0</DisplayUserName>
	</Normal>
	<Alarm>
		<PopWnd>1</PopWnd>
		<AudioRead>1</AudioRead>
	</Alarm>
</Config>
XML
cat > "$home/Config/Map.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Map>
	<Source>
		<MS id="0" title="地图" source="\page\index.html"/>
		<MS id="1" title="地图2" source="\page\index.html?source=2"/>
		<MS id="2" title="在线地图" source="\page\index.html?tiles=https://tile.openstreetmap.org/%7Bz%7D/%7Bx%7D/%7By%7D.png&amp;maxZoom=19&amp;attribution=%C2%A9%20OpenStreetMap%20contributors"/>
	</Source>
	<CenterX>116.397428</CenterX>
	<CenterY>39.909230</CenterY>
	<Level>11</Level>
	<CurMapID>0</CurMapID>
</Map>
XML

# The code tables as an earlier download left them (code page 936, CRLF): the device alarms of the
# demo's vehicles have their texts, so they reach the alarm pop-up.
python3 - sim/fixtures/demo.json "$home/Config/LumDef.ini" <<'PY'
import json, sys
tables = json.load(open(sys.argv[1], encoding="utf-8"))["codeTables"]
with open(sys.argv[2], "wb") as out:
    for section in ("Status", "Alarm", "RetType", "RetChannel", "Camera"):
        out.write(("[%s]\r\n" % section).encode("gbk"))
        for code, text in tables.get(section, []):
            out.write(("%d=%s\r\n" % (code, text)).encode("gbk"))
PY

log="$home/corvane-sim.log"
"$bin/corvane-sim" --fixture sim/fixtures/demo.json >"$log" 2>&1 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [[ $(grep -c '^listening ' "$log" || true) -ge 6 ]] && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "demo.sh: corvane-sim did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
cat "$log"

# The map page's browser refuses to run as root with its sandbox on.
if [[ $(id -u) -eq 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
echo "Log in with the account \"demo\" and the password \"demo123\"; then right-click \"全部\" in the"
echo "target list and choose \"添加监控\" to follow every vehicle on the map."
CORVANE_HOME="$home" "$bin/Corvane"

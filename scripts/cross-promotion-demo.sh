#!/usr/bin/env bash
# Runs the game against a local stand-in of the cross-promotion service, so
# the lobby's promotion icon can be seen and tapped: the service answers
# "promotion on" with one icon, drawn here. Needs python3.
#   scripts/cross-promotion-demo.sh [BUILD_DIR] [game arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
shift || true
work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/serve.py" <<'PY'
import json, math, struct, sys, zlib
from http.server import BaseHTTPRequestHandler, HTTPServer

def png(side):
    rows = []
    c = (side - 1) / 2
    for y in range(side):
        row = bytearray([0])
        for x in range(side):
            d = math.hypot(x - c, y - c) / c
            t = y / side
            if d > 1:
                row += bytes((0, 0, 0, 0))
            elif d > 0.86:
                row += bytes((255, 255, 255, 255))
            else:
                # Another title's candy: orange, lit from the top left, a green leaf on top.
                shine = max(0.0, 1 - math.hypot(x - c * 0.7, y - c * 0.6) / (c * 0.35))
                leaf = math.hypot((x - c * 1.25) * 1.6, y - c * 0.45) < c * 0.28
                if leaf:
                    row += bytes((60, 190, 70, 255))
                    continue
                r = int(min(255, 235 + 20 * (1 - t) + 20 * shine))
                g = int(min(255, 90 + 80 * (1 - t) + 160 * shine))
                b = int(min(255, 20 + 20 * (1 - t) + 200 * shine))
                row += bytes((r, g, b, 255))
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))

port = int(sys.argv[1])
icon = png(96)

class Handler(BaseHTTPRequestHandler):
    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/xpm/get_xpm_info":
            base = "http://127.0.0.1:%d" % port
            info = {"show_on": 1, "data_version": {"table_version": 1},
                    "xpm_url": "https://example.org/other-title?from=demo",
                    "xpm_image_info": {"app_id": 1, "url": base + "/img/", "icon_name": "demo-icon.png",
                                       "front_popup_name": "", "banner_name": ""}}
            self.answer(200, json.dumps(info).encode(), "application/json")
        else:
            self.answer(404, b"", "text/plain")
    def do_GET(self):
        if self.path == "/img/demo-icon.png":
            self.answer(200, icon, "image/png")
        elif self.path == "/generate_204":
            self.answer(204, b"", "text/plain")
        else:
            self.answer(404, b"", "text/plain")
    def log_message(self, *args):
        pass

HTTPServer(("127.0.0.1", port), Handler).serve_forever()
PY

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 "$work/serve.py" "$port" &
server=$!
python3 - "$root/assets/settings.json" "$work/settings.json" "$port" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
base = "http://127.0.0.1:" + sys.argv[3]
settings["CrossPromotionURL"] = base
settings["ReachabilityCheckURL"] = base + "/generate_204"
json.dump(settings, open(sys.argv[2], "w"))
PY
# A data folder of its own: the demo caches its icon there, not in the player's.
GAME_SETTINGS="$work/settings.json" GAME_DATA_DIR="$work/data" "$build/game" "$@"

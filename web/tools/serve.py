#!/usr/bin/env python3
"""Serves a browser build on 127.0.0.1 only, each file from its .br or .gz twin where the browser
takes that encoding, with the types a page needs (a .wasm must come as application/wasm to compile
while it streams in). Prints the address once listening.

Usage: serve.py BUILD_DIR [PORT]   (port 0: one the system picks)
"""
import http.server
import os
import sys
from functools import partial

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
}
# Best first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The encodings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if not (q.startswith("q=") and float(q[2:] or 0) == 0):
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, root, **kwargs):
        self.root = root
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.respond(body=True)

    def do_HEAD(self):
        self.respond(body=False)

    def file_for(self):
        """The file the request names inside the root, or None."""
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if name in ("", "/") else name.lstrip("/")
        path = os.path.realpath(os.path.join(self.root, name))
        if os.path.commonpath([path, self.root]) != self.root or not os.path.isfile(path):
            return None
        return path

    def respond(self, body):
        path = self.file_for()
        if path is None:
            self.send_error(404)
            return
        encoding, served = None, path
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        stat = os.stat(served)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        if tag in self.headers.get("If-None-Match", ""):
            self.send_response(304)  # the browser's copy is this file: the offline copy costs nothing
            self.send_header("ETag", tag)
            self.end_headers()
            return
        with open(served, "rb") as f:
            content = f.read()
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(content)))
        self.send_header("Vary", "Accept-Encoding")
        # Kept by the browser but asked after each time (a 304 when unchanged), so a new build shows at
        # once; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            try:
                self.wfile.write(content)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the browser went away (a closed tab) before the file was through

    def log_message(self, *args):
        pass  # quiet: the page's own checks say what went wrong


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.realpath(argv[1])
    port = int(argv[2]) if len(argv) == 3 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), partial(Handler, root=root))
    print(f"Velna Torvik 3D on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Serves the browser build (build-web/) and prints its address.

HOST 127.0.0.1 (the default) serves this machine only; 0.0.0.0 lets a phone
on the same network open it. PORT 0 picks a free port.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".ttf": "font/ttf",
        ".json": "application/json",
    }

    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache stays out of it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("COVE_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    host = os.environ.get("HOST", "127.0.0.1")
    port = int(os.environ.get("PORT", "8080"))
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"{root}/index.html is missing: run make web first")
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=root))
    port = server.server_address[1]
    print(f"Corsair Cove: http://localhost:{port}/", flush=True)
    if host == "0.0.0.0":
        print(f"on the same network: http://THIS-MACHINE'S-ADDRESS:{port}/ (hostname -I shows it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

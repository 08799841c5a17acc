#!/usr/bin/env python3
"""Serves the browser build (build-web/) and prints its address.

HOST 127.0.0.1 (the default) serves this machine only; 0.0.0.0 lets a phone
on the same network open it. PORT 0 picks a free port.
"""
import functools
import gzip
import http.server
import io
import os
import sys

# Already compressed: sent as they are.
STORED = (".png", ".woff2", ".jpg", ".gz")


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # one connection for all the files
    compressed = {}  # (path, mtime) -> gzip bytes, made once per file version
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".woff2": "font/woff2",
        ".json": "application/json",
    }

    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache stays out of it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        # The files go gzip-compressed to a browser that takes it, which is
        # every browser; sizes in the README are what this sends.
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        wants = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants or path.endswith(STORED) or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns)
        body = Handler.compressed.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=9, mtime=0)
            Handler.compressed[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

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

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the built site on the loopback interface only, as a static host
would: the brotli or gzip copy the build wrote beside a file (NAME.br,
NAME.gz) when the request accepts it, and validators that make a reload
cheap.

    serve.py SITE_DIR [PORT]

Port 8080 unless given; 0 picks a free one. The first line printed is the
address, so a caller can read it before requests start.
"""
import email.utils
import functools
import http.server
import os
import sys
import urllib.parse
from http import HTTPStatus

# The copies the build writes, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows: "gzip, br;q=0" -> {"gzip"}."""
    accepted = set()
    for item in header.split(","):
        name, _, parameters = item.partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if quality > 0:
            accepted.add(name.strip().lower())
    return accepted


def is_fresh_copy(copy, path):
    """Whether `copy` exists and is no older than `path`: a file written
    again without its compressed copies must not be served as they hold it."""
    try:
        return os.stat(copy).st_mtime_ns >= os.stat(path).st_mtime_ns
    except OSError:
        return False


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Connections kept open between requests, as any host keeps them: a page
    # of several files would otherwise pay a connection for each. Headers and
    # body go out as written, not held back for the client's acknowledgement.
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    # Types a browser insists on: WebAssembly streaming compilation needs
    # application/wasm, and module scripts a JavaScript type.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".json": "application/json",
        ".svg": "image/svg+xml",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
        ".png": "image/png",
    }

    def send_head(self):
        # translate_path keeps the request inside the site: it drops "..",
        # decoded or not, and any drive or directory part of each segment.
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return super().send_head()  # the redirect to "DIR/"
            path = os.path.join(path, "index.html")
        if path.endswith("/") or not os.path.isfile(path):
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        variants = [(name, path + suffix) for name, suffix in ENCODINGS if is_fresh_copy(path + suffix, path)]
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        encoding, sent = next(((name, file) for name, file in variants if name in accepted), (None, path))
        try:
            file = open(sent, "rb")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            status = os.fstat(file.fileno())
            etag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{encoding or "identity"}"'
            unchanged = etag in (tag.strip() for tag in self.headers.get("If-None-Match", "").split(","))
            self.send_response(HTTPStatus.NOT_MODIFIED if unchanged else HTTPStatus.OK)
            self.send_header("Content-Type", self.guess_type(path))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if variants:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(status.st_mtime, usegmt=True))
            # Kept, but asked about each time: a new build shows at once.
            self.send_header("Cache-Control", "no-cache")
            if unchanged:
                self.end_headers()
                file.close()
                return None
            self.send_header("Content-Length", str(status.st_size))
            self.end_headers()
            return file
        except BaseException:
            file.close()
            raise

    def log_message(self, format, *args):
        pass  # quiet: the address line is all a caller reads


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(SiteHandler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{port}: {error.strerror}")
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

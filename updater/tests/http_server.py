#!/usr/bin/env python3
"""A small HTTP server for the updater's tests, on 127.0.0.1 at a free port.

Usage: http_server.py SITE_FOLDER REQUEST_LOG
Prints the port on its first line once it listens. Serves the files of SITE_FOLDER and
appends the path of every request to REQUEST_LOG. Special paths:
  /endless            200 without a length, then an endless body
  /flaky/NAME         the first request gets a cut-off answer "9.99http://127.0.0.1/broken",
                      later ones the file NAME
  /redirect?to=URL    302 to URL
"""
import http.server
import os
import sys
import threading
import urllib.parse

site, request_log = sys.argv[1], sys.argv[2]
flaky_seen = set()
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with lock, open(request_log, "a") as log:
            log.write(self.path + "\t" + self.headers.get("User-Agent", "") + "\n")
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/endless":
            return self.endless()
        if url.path == "/redirect":
            target = urllib.parse.parse_qs(url.query)["to"][0]
            self.send_response(302)
            self.send_header("Location", target)
            self.end_headers()
            return
        name = url.path.lstrip("/")
        if name.startswith("flaky/"):
            name = name[len("flaky/"):]
            with lock:
                first = name not in flaky_seen
                flaky_seen.add(name)
            if first:
                return self.cut_off()
        self.serve_file(name)

    def endless(self):
        self.send_response(200)
        self.end_headers()
        chunk = b"1.99" + b"x" * 65532
        try:
            while True:
                self.wfile.write(chunk)
        except OSError:
            pass

    def cut_off(self):
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"9.99http://127.0.0.1/broken\n")
        self.wfile.flush()
        self.close_connection = True

    def serve_file(self, name):
        path = os.path.join(site, name)
        if not name or ".." in name.split("/") or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()

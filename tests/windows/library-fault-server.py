#!/usr/bin/env python3
"""A word-library server that goes wrong on purpose, for the updater's faults that nginx cannot be made to show.

    library-fault-server.py CERTIFICATE_DIR SITE_DIR

Serves the two files of SITE_DIR (read again at every request, so a test may change them) over HTTPS with the
certificate CERTIFICATE_DIR/server.pem, under one base path per fault: https://localhost:PORT/FAULT/douyin_ver.txt.
Prints one line per listener, NAME=PORT ("faults", "elsewhere" the target of the https redirects, "plain" the target
of the http ones, "silent" accepts and never answers, not even the TLS handshake), then "ready"; then one line per
request, "NAME GET PATH". Serves until it is ended.
"""
import gzip
import http.server
import os
import socket
import socketserver
import ssl
import sys
import threading
import time

certificates, site = sys.argv[1], sys.argv[2]
ports = {}
printing = threading.Lock()


def say(line):
    with printing:
        print(line, flush=True)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def head(self, status, length, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def answer(self, status, body, headers=()):
        self.head(status, len(body), headers)
        self.wfile.write(body)

    def in_pieces(self, body, pieces, pause):
        self.head(200, len(body))
        size = -(-len(body) // pieces)
        try:
            for start in range(0, len(body), size):
                time.sleep(pause)
                self.wfile.write(body[start:start + size])
                self.wfile.flush()
        except OSError:
            pass  # the client stopped waiting

    def never_answer(self):
        self.close_connection = True
        self.rfile.read()  # until the client gives up

    def do_GET(self):
        say("%s GET %s" % (self.server.name, self.path))
        fault, _, name = self.path.lstrip("/").partition("/")
        path = os.path.join(site, name)
        if "/" in name or not os.path.isfile(path):
            self.answer(404, b"<html>404 Not Found</html>")
            return
        with open(path, "rb") as file:
            body = file.read()
        # What the fault does to each file; a file it does not name is served as it is.
        faults = {
            # Whole files, compressed although the request asked for no encoding: a client that decoded them
            # unasked would update.
            "version-gzip": {"douyin_ver.txt": lambda: self.answer(200, gzip.compress(body),
                                                                   [("Content-Encoding", "gzip")])},
            "payload-gzip": {"douyin_ck.txt": lambda: self.answer(200, gzip.compress(body),
                                                                  [("Content-Encoding", "gzip")])},
            # The file itself under an error status: only the status tells that it is not the answer.
            "version-404": {"douyin_ver.txt": lambda: self.answer(404, body)},
            "version-500": {"douyin_ver.txt": lambda: self.answer(500, body)},
            "payload-500": {"douyin_ck.txt": lambda: self.answer(500, body)},
            "exceptions-500": {"douyin_allow.txt": lambda: self.answer(500, body)},
            "claims-500": {"douyin_claims.txt": lambda: self.answer(500, body)},
            "to-https": {name: lambda: self.answer(302, b"", [("Location", "https://localhost:%d/site/%s" %
                                                               (ports["elsewhere"], name))])},
            "to-http": {name: lambda: self.answer(302, b"", [("Location", "http://localhost:%d/site/%s" %
                                                              (ports["plain"], name))])},
            # The connection and the request go through, the answer never comes.
            "version-unanswered": {"douyin_ver.txt": self.never_answer},
            # Eight pieces a quarter of a second apart: slow, but well within the update's time.
            "payload-slow": {"douyin_ck.txt": lambda: self.in_pieces(body, 8, 0.25)},
            # Sixteen pieces 2.5 s apart: 40 s, beyond the 30 s the whole update may take.
            "payload-slower-than-limit": {"douyin_ck.txt": lambda: self.in_pieces(body, 16, 2.5)},
        }
        faults.get(fault, {}).get(name, lambda: self.answer(200, body))()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def server(name, tls):
    made = Server(("127.0.0.1", 0), Handler)
    if tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(certificates, "server.pem"), os.path.join(certificates, "server.key"))
        made.socket = context.wrap_socket(made.socket, server_side=True)
    made.name = name
    return made


def silent_server():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    held = []

    def accept():
        while True:
            held.append(listener.accept()[0])

    threading.Thread(target=accept, daemon=True).start()
    return listener.getsockname()[1]


servers = [server("faults", True), server("elsewhere", True), server("plain", False)]
ports.update({made.name: made.server_address[1] for made in servers})
ports["silent"] = silent_server()
for made in servers:
    threading.Thread(target=made.serve_forever, daemon=True).start()
for name, port in ports.items():
    say("%s=%d" % (name, port))
say("ready")
threading.Event().wait()

#!/usr/bin/env python3
"""Loopback servers for the Windows transport's tests under Wine, which cannot run the in-process ones.

    loopback-servers.py CERTIFICATE_DIR

Listens on free ports of 127.0.0.1 and prints one line per server, NAME=PORT, then a line "ready"; serves until
it is ended. The TLS servers present a certificate for DNS:localhost (Wine's host check refuses one that names an IP
address alone): "trusted" and "unvisited" from the test CA, "private" from a CA only a CA file names, "untrusted"
from a CA nobody trusts, "wrong-host" for another host. "plain" is plain HTTP and counts what it is asked; "silent"
accepts and never answers.
"""
import gzip
import http.server
import socket
import socketserver
import ssl
import sys
import threading
import time

certificates = sys.argv[1]
plain_requests = []


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if not any(name == "Transfer-Encoding" for name, _ in headers):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.server.name == "plain":
            seen = len(plain_requests)
            plain_requests.append(self.path)
            self.answer(200, str(seen).encode())
            return
        routes = {
            "/douyin_ver.txt": lambda: self.answer(200, b"v1"),
            # The request as it arrived, for the test to read the header lines sent.
            "/echo": lambda: self.answer(200, self.echo().encode()),
            "/error": lambda: self.answer(500, b"<html>server error</html>", [("Content-Type", "text/html")]),
            "/moved": lambda: self.answer(302, b"", [("Location", "/douyin_ver.txt")]),
            "/to-plain": lambda: self.answer(302, b"", [("Location", "http://localhost:%d/x" % ports["plain"])]),
            "/gzip": lambda: self.answer(200, gzip.compress(b"v1"), [("Content-Encoding", "gzip")]),
            "/big": lambda: self.answer(200, b"Q" * 3000),
            "/big-chunked": self.big_chunked,
            "/cut": self.cut,
            "/slow": self.slow,
        }
        routes.get(self.path, lambda: self.answer(404, b"<html>404 Not Found</html>"))()

    def echo(self):
        return self.requestline + "\r\n" + "".join("%s: %s\r\n" % item for item in self.headers.items())

    def big_chunked(self):
        self.answer(200, b"bb8\r\n" + b"Q" * 3000 + b"\r\n0\r\n\r\n", [("Transfer-Encoding", "chunked")])

    def slow(self):
        time.sleep(2.0)
        self.answer(200, b"late")

    def cut(self):
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"Q" * 100)
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def tls_server(name, cert):
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain("%s/%s.pem" % (certificates, cert), "%s/%s.key" % (certificates, cert))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.name = name
    return server


def plain_server():
    server = Server(("127.0.0.1", 0), Handler)
    server.name = "plain"
    return server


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


# "unvisited" is for the one test that must open a connection of its own: the client reuses kept ones.
servers = [tls_server("trusted", "server"), tls_server("unvisited", "server"), tls_server("private", "private-server"),
           tls_server("untrusted", "untrusted"), tls_server("wrong-host", "wrong-host"), plain_server()]
ports = {server.name: server.server_address[1] for server in servers}
ports["silent"] = silent_server()
for server in servers:
    threading.Thread(target=server.serve_forever, daemon=True).start()
for name, port in ports.items():
    print("%s=%d" % (name, port))
print("ready", flush=True)
threading.Event().wait()

#!/usr/bin/env python3
"""A news server on 127.0.0.1 that misbehaves in one way, for
tests/wine/ticker_hostile.sh. Prints "port N" once it listens, then serves
until it is killed.

  stream    a 200 answer whose body never ends (64 KiB pieces, no length)
  gzip      a gzip bomb: 20 MB of zeros squeezed into about 20 KB, sent as
            Content-Encoding: gzip whatever the request asked for
  redirect  302 to the same path on http://news.example.org:<port>
  hang      the headers, then nothing, the connection left open
  silent    the request read, no answer at all
Each request is written to stderr as "request <path> <Accept-Encoding>".
"""
import gzip
import http.server
import sys
import time


MODE = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        sys.stderr.write("request %s %s\n" % (self.path, self.headers.get("Accept-Encoding", "-")))
        sys.stderr.flush()
        if MODE == "stream":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            piece = b"12/24/2019 8:00 AM\r\n" * 3276
            try:
                while True:
                    self.wfile.write(piece)
            except OSError:
                return
        elif MODE == "gzip":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(BOMB)))
            self.end_headers()
            self.wfile.write(BOMB)
        elif MODE == "redirect":
            self.send_response(302)
            self.send_header("Location", "http://news.example.org:%d%s" % (self.server.server_port, self.path))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif MODE == "hang":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"12/")
            self.wfile.flush()
            time.sleep(3600)
        elif MODE == "silent":
            time.sleep(3600)


BOMB = gzip.compress(b"\0" * (20 << 20), 9) if MODE == "gzip" else b""
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("port %d" % server.server_port, flush=True)
server.serve_forever()

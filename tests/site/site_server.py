#!/usr/bin/env python3
"""The maker's web site as the tests and the demo see it: a small HTTP (and HTTPS) server that
serves files from a folder, logs every request, and misbehaves on demand.

    site_server.py start --state DIR [--port 80] [--tls-port 443]   # prepare, run in background
    site_server.py stop  --state DIR
    site_server.py serve --state DIR [...]                          # run in the foreground

See README.md beside this file for the directives and the control endpoints.
"""
import argparse
import email.utils
import http.server
import json
import os
import random
import signal
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
CONTROL = "/__site__/"
CHUNK = 64 * 1024
RATE_PIECE = 1024  # "rate" sends pieces this small, so that the data arrives evenly
PACKAGE_SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")  # how every compound file starts
# Byte i of a generated body is i modulo 251, a prime (no read size divides the period); about 1 MiB
# of it at hand.
GENERATED_PATTERN = bytes(range(251)) * 4177
STALL_LIMIT_SECONDS = 120  # a stalled response never outlives a test run


def site_hosts():
    names = []
    with open(os.path.join(HERE, "hosts"), encoding="utf-8") as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            names.extend(fields[1:])
    return names


class Directives:
    """Misbehaviours of one request, from '/t/<d1>,<d2>,.../<file>' or from a rule set for a path."""

    def __init__(self, text=""):
        self.items = {}
        for part in filter(None, text.split(",")):
            key, _, value = part.partition("=")
            self.items[key] = value

    def get_int(self, key, default=None):
        value = self.items.get(key)
        return default if value in (None, "") else int(value)

    def has(self, key):
        return key in self.items

    def text(self):
        return ",".join(k if v == "" else f"{k}={v}" for k, v in self.items.items())


class Site:
    def __init__(self, root, log_path, sent_path):
        self.root = root
        self.log_path = log_path
        self.sent_path = sent_path
        self.lock = threading.Lock()
        self.log = []
        # path -> {conditions: Directives text}, set through the control endpoint. The conditions are
        # query parameters ((name, value) pairs, sorted) that a request must carry for the rule to apply.
        self.rules = {}
        self.broken = set()  # request targets whose one-time misbehaviour has happened
        self.counts = {}     # request target -> number of its requests so far (for "grow")

    def record(self, entry):
        with self.lock:
            self.log.append(entry)
            with open(self.log_path, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")

    def record_sent(self, target, count):
        """One line of sent.log: the body bytes a response to `target` sent before it ended."""
        with self.lock:
            with open(self.sent_path, "a", encoding="utf-8") as f:
                f.write(json.dumps({"target": target, "sent": count}) + "\n")

    def directives_for(self, path, query):
        """The text of the rule for a request: of the rules of its path whose conditions its query
        meets, the one with the most conditions; empty when none applies."""
        with self.lock:
            candidates = self.rules.get(path, {})
            met = [c for c in candidates if all(query.get(name) == [value] for name, value in c)]
            return candidates[max(met, key=len)] if met else ""

    def reset(self):
        with self.lock:
            self.log.clear()
            self.rules.clear()
            self.broken.clear()
            self.counts.clear()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CorvaneTestSite/1"

    def log_message(self, *args):
        pass

    @property
    def site(self):
        return self.server.site

    def do_HEAD(self):
        self.handle_request(send_body=False)

    def do_GET(self):
        self.handle_request(send_body=True)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.request_body = self.rfile.read(length) if length else b""
        self.handle_request(send_body=True)

    # --- request handling -------------------------------------------------------------------

    def handle_request(self, send_body):
        target = urllib.parse.urlsplit(self.path)
        self.site.record({
            "time": time.time(),
            "scheme": "https" if self.server.secure else "http",
            "method": self.command,
            "target": self.path,
            "path": target.path,
            "query": urllib.parse.parse_qs(target.query, keep_blank_values=True),
            "headers": dict(self.headers.items()),
        })
        self.close_connection = True
        if target.path.startswith(CONTROL):
            return self.control(target.path[len(CONTROL):], urllib.parse.parse_qs(target.query))

        path = target.path
        directives = Directives(self.site.directives_for(path, urllib.parse.parse_qs(target.query)))
        if path.startswith("/t/"):
            _, _, rest = path.partition("/t/")
            text, _, file_part = rest.partition("/")
            directives = Directives(text)
            path = "/" + file_part
        key = self.path

        if directives.has("gone") and key in self.site.broken:
            return self.vanish()
        if directives.has("hold"):
            return self.hold(directives.get_int("hold", STALL_LIMIT_SECONDS))
        if directives.has("loop"):
            return self.send_small(302, b"moved\n", [("Location", self.path)])
        redirects = directives.get_int("redirect", 0)
        if redirects > 0:
            directives.items["redirect"] = str(redirects - 1)
            location = "/t/" + directives.text() + path
            if target.query:
                location += "?" + target.query
            return self.send_small(302, b"moved\n", [("Location", location)])
        location = directives.items.get("location")
        if location:
            return self.send_small(302, b"moved\n", [("Location", urllib.parse.unquote(location))])
        status = directives.get_int("status")
        if self.headers.get("Range") is not None and directives.has("rangestatus"):
            status = directives.get_int("rangestatus")
        if directives.has("later"):
            with self.site.lock:
                if self.site.counts.get(key, 0) > 0:
                    status = directives.get_int("later")
        if status is not None:
            if directives.has("size"):
                # A long body with the status: what a refused answer may still bring.
                return self.send_body(GeneratedBody(directives.get_int("size")), directives, key, send_body, status)
            with self.site.lock:
                self.site.counts[key] = self.site.counts.get(key, 0) + 1
            return self.send_small(status, b"status %d\n" % status)

        if directives.has("size"):
            return self.send_body(GeneratedBody(directives.get_int("size"), directives.has("plain")), directives, key,
                                  send_body)
        body = self.file_body(directives.items.get("file") or path)
        if body is None:
            return self.send_small(404, b"not found\n")
        newer = directives.items.get("newer")
        if newer:
            with self.site.lock:
                later = self.site.counts.get(key, 0) > 0
            if later:
                # The next version of the file, from a cache that answers ranges of it whatever
                # If-Range names.
                newer_body = self.file_body(newer)
                if newer_body is None:
                    return self.send_small(404, b"not found\n")
                newer_body.version = body.version + 1
                return self.send_body(newer_body, directives, key, send_body, ignore_if_range=True)
        self.send_body(body, directives, key, send_body)

    def file_body(self, served):
        """The file `served` names (a path below the root), or None when there is none."""
        file_path = os.path.normpath(os.path.join(self.site.root, served.lstrip("/")))
        if not file_path.startswith(self.site.root) or not os.path.isfile(file_path):
            return None
        return FileBody(file_path)

    def control(self, command, query):
        if command == "ping":
            return self.send_small(200, b"pong\n")
        if command == "reset":
            target = query.get("target", [""])[0]
            if target:
                with self.site.lock:
                    self.site.broken.discard(target)
                    self.site.counts.pop(target, None)
            else:
                self.site.reset()
            return self.send_small(200, b"reset\n")
        if command == "rule":
            path = query.get("path", [""])[0]
            conditions = tuple(sorted(tuple(m.split("=", 1)) for m in query.get("match", []) if "=" in m))
            with self.site.lock:
                rules = self.site.rules.setdefault(path, {})
                if query.get("do", [""])[0]:
                    rules[conditions] = query["do"][0]
                else:
                    rules.pop(conditions, None)
            return self.send_small(200, b"rule set\n")
        if command == "log":
            with self.site.lock:
                body = json.dumps(self.site.log).encode()
            return self.send_small(200, body, [("Content-Type", "application/json")])
        return self.send_small(404, b"unknown control\n")

    def send_small(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def hold(self, seconds):
        """Sends nothing more for `seconds` (at most the stall limit), then resets the connection."""
        deadline = time.time() + min(seconds, STALL_LIMIT_SECONDS)
        while time.time() < deadline and not self.server.stopping.is_set():
            time.sleep(0.1)
        self.abort_connection()

    def vanish(self):
        """Closes the connection without an answer: to the client the server is gone."""
        self.abort_connection()

    def wait_until_read(self, longest=5.0):
        """Waits, at most `longest` seconds, until the client has read all that was sent: this side's
        send queue and the client's receive queue are empty. A reset throws away what the client has
        not read yet, the answer's head too, and the line is to break after the data sent, not
        before the answer."""
        try:
            here = self.connection.getsockname()[:2]
            client = self.connection.getpeername()[:2]
        except OSError:
            return
        deadline = time.monotonic() + longest
        while not self.server.stopping.is_set() and time.monotonic() < deadline:
            queues = tcp_queues()
            unsent = queues.get((here, client), (0, 0))[0]
            unread = queues.get((client, here), (0, 0))[1]
            if unsent == 0 and unread == 0:
                return
            time.sleep(0.01)

    def abort_connection(self):
        # A reset rather than an orderly end: linger with a zero time-out.
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        except OSError:
            pass
        self.close_connection = True
        try:
            self.connection.close()
        except OSError:
            pass

    def validators(self, body, directives, count):
        """The ETag and Last-Modified of this response: the body's own, or with "changing" a new
        version at every request of the address; "noetag" and "novalidator" leave them out."""
        version = body.version + (count if directives.has("changing") else 0)
        etag = None if directives.has("noetag") or directives.has("novalidator") else '"v%d-%d"' % (body.size, version)
        if etag and directives.has("weaketag"):
            etag = "W/" + etag
        modified = None if directives.has("novalidator") else email.utils.formatdate(version, usegmt=True)
        return etag, modified

    def send_body(self, body, directives, key, send_body, status=200, ignore_if_range=False):
        size = body.size
        once = directives.has("once")
        with self.site.lock:
            already = key in self.site.broken
            count = self.site.counts[key] = self.site.counts.get(key, 0) + 1
        etag, modified = self.validators(body, directives, count)

        start, end = 0, size
        range_header = self.headers.get("Range")
        if_range = self.headers.get("If-Range")
        # A weak entity tag never matches an If-Range.
        same = if_range is None or ignore_if_range or (if_range in (etag, modified) and not if_range.startswith("W/"))
        if (status == 200 and range_header and same and not directives.has("norange")
                and range_header.startswith("bytes=")):
            first, _, last = range_header[len("bytes="):].partition("-")
            if first.isdigit() and int(first) < size:
                start = int(first)
                end = int(last) + 1 if last.isdigit() else size
                status = 206

        cut = None
        for name in ("drop", "reset", "stall"):
            if directives.has(name) and not (once and already):
                cut = (name, directives.get_int(name, 0) * (count if directives.has("grow") else 1))
                break

        self.send_response(status)
        if directives.has("length0"):
            self.send_header("Content-Length", "0")
        elif directives.has("announce") and status == 200:
            self.send_header("Content-Length", str(directives.get_int("announce")))
        elif not directives.has("nolength"):
            self.send_header("Content-Length", str(end - start))
        if status == 206:
            self.send_header("Content-Range", f"bytes {start}-{end - 1}/{size}")
        if not directives.has("norange"):
            self.send_header("Accept-Ranges", "bytes")
        if etag:
            self.send_header("ETag", etag)
        if modified:
            self.send_header("Last-Modified", modified)
        self.send_header("Content-Type", urllib.parse.unquote(directives.items.get("type") or "application/octet-stream"))
        self.send_header("Connection", "close")
        self.end_headers()
        if not send_body or directives.has("length0"):
            return

        slow_ms = directives.get_int("slow")
        rate = directives.get_int("rate")
        if cut is None:
            limit = end
        elif directives.has("fixed"):
            limit = max(start, min(end, cut[1]))
        else:
            limit = min(end, start + cut[1])
        position = start
        try:
            if cut is None and slow_ms is None and rate is None and isinstance(body, FileBody):
                self.wfile.flush()
                with open(body.path, "rb") as f:
                    self.connection.sendfile(f, start, end - start)
                position = end
            else:
                piece = RATE_PIECE if rate else 16 * 1024 if slow_ms else CHUNK if cut else 1 << 20
                began = time.monotonic()
                for data in body.pieces(start, limit, piece):
                    if self.server.stopping.is_set():
                        break
                    self.wfile.write(data)
                    position += len(data)
                    if slow_ms:
                        time.sleep(slow_ms / 1000.0)
                    if rate:
                        delay = began + (position - start) / rate - time.monotonic()
                        if delay > 0:
                            time.sleep(delay)
        finally:
            self.site.record_sent(key, position - start)
        if cut is None:
            return
        with self.site.lock:
            self.site.broken.add(key)
        name = cut[0]
        if name == "drop":
            self.connection.shutdown(socket.SHUT_RDWR)
        elif name == "reset":
            self.wait_until_read()
            self.abort_connection()
        elif name == "stall":
            self.hold(directives.get_int("wait", STALL_LIMIT_SECONDS))


def tcp_queues():
    """The TCP sockets of this network namespace (the client's too, on this machine) from
    /proc/net/tcp and tcp6: {(local, remote): (send queue, receive queue)}, each end an (address,
    port) pair as sockets name them. The send queue is what the peer has not acknowledged yet, the
    receive queue what the socket's owner has not read yet."""
    def end(text):
        address, port = text.split(":")
        raw = bytes.fromhex(address)
        if sys.byteorder == "little":  # the address is printed as 32-bit words in the machine's order
            raw = b"".join(raw[i:i + 4][::-1] for i in range(0, len(raw), 4))
        ip = socket.inet_ntop(socket.AF_INET if len(raw) == 4 else socket.AF_INET6, raw)
        if ip.startswith("::ffff:") and "." in ip:
            ip = ip[len("::ffff:"):]
        return ip, int(port, 16)

    queues = {}
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                lines = f.read().splitlines()[1:]
        except OSError:
            continue
        for line in lines:
            fields = line.split()
            if fields[3] in ("06", "0A"):  # TIME_WAIT and LISTEN: no connection's queues
                continue
            sent, received = fields[4].split(":")
            queues[(end(fields[1]), end(fields[2]))] = (int(sent, 16), int(received, 16))
    return queues


class FileBody:
    """A file of the site's root."""

    def __init__(self, path):
        self.path = path
        self.size = os.path.getsize(path)
        self.version = int(os.path.getmtime(path))

    def pieces(self, start, end, piece):
        with open(self.path, "rb") as f:
            f.seek(start)
            position = start
            while position < end:
                data = f.read(min(piece, end - position))
                if not data:
                    return
                position += len(data)
                yield data


class GeneratedBody:
    """A body of any size that is never stored: the compound-file signature (so that it starts as an
    installer package does), then the bytes of GENERATED_PATTERN over and over."""

    version = 1_700_000_000

    def __init__(self, size, plain=False):
        self.size = size
        self.plain = plain  # without the signature: data that is no package

    def pieces(self, start, end, piece):
        position = start
        while position < end:
            offset = position % len(GENERATED_PATTERN)
            data = GENERATED_PATTERN[offset:offset + min(piece, end - position)]
            if position < len(PACKAGE_SIGNATURE) and not self.plain:
                data = (PACKAGE_SIGNATURE[position:] + data[len(PACKAGE_SIGNATURE) - position:])[:len(data)]
            position += len(data)
            yield data


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, site, stopping, tls_context=None):
        super().__init__(address, Handler)
        self.site = site
        self.stopping = stopping
        self.secure = tls_context is not None
        if tls_context is not None:
            self.socket = tls_context.wrap_socket(self.socket, server_side=True)

    def handle_error(self, request, client_address):
        pass  # clients that go away mid-response are part of the tests


# --- preparation: content and certificates -----------------------------------------------------

def make_content(root):
    os.makedirs(root, exist_ok=True)
    data = os.path.join(root, "data.bin")
    if not os.path.exists(data):
        # An odd size, so that no read size divides it; fixed seed, so that every run is alike.
        rng = random.Random(20261212)
        with open(data + ".tmp", "wb") as f:
            f.write(rng.randbytes(1_000_003))
        os.replace(data + ".tmp", data)
    portal = os.path.join(root, "portal.html")
    if not os.path.exists(portal):
        with open(portal, "w", encoding="ascii") as f:
            f.write("<!DOCTYPE html>\n<html><head><title>Sign in</title></head>"
                    "<body><p>Sign in to use this network.</p></body></html>\n")
    hello = os.path.join(root, "hello.txt")
    if not os.path.exists(hello):
        with open(hello, "w", encoding="ascii") as f:
            f.write("hello from the Corvane test site\n")


def make_certificates(tls_dir):
    """A test authority and a server certificate for every host name of the site."""
    os.makedirs(tls_dir, exist_ok=True)
    server_pem = os.path.join(tls_dir, "server.pem")
    if os.path.exists(server_pem):
        return
    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=tls_dir, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650", "-subj",
        "/CN=Corvane Test Authority", "-keyout", "ca.key", "-out", "ca.pem",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")
    names = sorted(set(site_hosts()))
    with open(os.path.join(tls_dir, "server.ext"), "w", encoding="ascii") as f:
        f.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\nsubjectAltName="
                + ",".join([f"DNS:{n}" for n in names] + ["IP:127.0.0.1"]) + "\n")
    run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=www.corvane.example",
        "-keyout", "server.key", "-out", "server.csr")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-days", "3650", "-sha256", "-extfile", "server.ext", "-out", "server.pem.tmp")
    os.replace(os.path.join(tls_dir, "server.pem.tmp"), server_pem)


# --- commands ---------------------------------------------------------------------------------

def serve(args):
    state = os.path.abspath(args.state)
    root = os.path.abspath(args.root or os.path.join(state, "root"))
    site = Site(root, os.path.join(state, "requests.log"), os.path.join(state, "sent.log"))
    stopping = threading.Event()
    servers = [Server(("127.0.0.1", args.port), site, stopping)]
    if args.tls_port:
        tls = os.path.join(state, "tls")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(tls, "server.pem"), os.path.join(tls, "server.key"))
        servers.append(Server(("127.0.0.1", args.tls_port), site, stopping, context))
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()

    def stop(*_):
        stopping.set()
        for server in servers:
            threading.Thread(target=server.shutdown, daemon=True).start()
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    servers[0].serve_forever()


def start(args):
    state = os.path.abspath(args.state)
    os.makedirs(state, exist_ok=True)
    stop(args)  # a server left over from an interrupted run
    make_content(os.path.abspath(args.root or os.path.join(state, "root")))
    if args.tls_port:
        make_certificates(os.path.join(state, "tls"))
    open(os.path.join(state, "requests.log"), "w").close()
    open(os.path.join(state, "sent.log"), "w").close()
    command = [sys.executable, "-B", os.path.abspath(__file__), "serve", "--state", state,
               "--port", str(args.port), "--tls-port", str(args.tls_port)]
    if args.root:
        command += ["--root", os.path.abspath(args.root)]
    with open(os.path.join(state, "server.err"), "w") as err:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=err, start_new_session=True)
    with open(os.path.join(state, "server.pid"), "w") as f:
        f.write(str(process.pid))
    deadline = time.time() + 20
    while time.time() < deadline:
        if process.poll() is not None:
            sys.exit("site server ended at start: see " + os.path.join(state, "server.err"))
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{args.port}{CONTROL}ping", timeout=2).read()
            return
        except OSError:
            time.sleep(0.1)
    sys.exit("site server did not answer")


def stop(args):
    pid_file = os.path.join(os.path.abspath(args.state), "server.pid")
    try:
        with open(pid_file) as f:
            pid = int(f.read())
    except (OSError, ValueError):
        return
    os.remove(pid_file)
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    for _ in range(100):
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["start", "stop", "serve"])
    parser.add_argument("--state", required=True, help="folder for content, log, certificates, pid")
    parser.add_argument("--root", help="folder of the files served (default: STATE/root)")
    parser.add_argument("--port", type=int, default=80)
    parser.add_argument("--tls-port", type=int, default=443, help="0: no HTTPS")
    args = parser.parse_args()
    {"start": start, "stop": stop, "serve": serve}[args.command](args)


if __name__ == "__main__":
    main()

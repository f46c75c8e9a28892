"""The site's own behaviours that the downloader's tests do not reach: ranges and If-Range, generated
bodies, rules set through the control endpoint, the log, and the reset of one-time misbehaviours.
Runs against the fixture "site"."""
import http.client
import json
import os
import socket
import unittest
import urllib.parse

HOST = "www.corvane.example"
STATE = os.path.join(os.environ["CORVANE_BUILD_DIR"], "site")


def request(path, headers=None):
    connection = http.client.HTTPConnection(HOST, 80, timeout=10)
    try:
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read()
    finally:
        connection.close()


def data():
    with open(os.path.join(STATE, "root", "data.bin"), "rb") as f:
        return f.read()


class SiteServerTest(unittest.TestCase):
    def test_ranges_are_honoured_unless_told_otherwise(self):
        status, headers, body = request("/data.bin?case=range", {"Range": "bytes=1000-"})
        self.assertEqual(206, status)
        self.assertEqual(data()[1000:], body)
        self.assertEqual(f"bytes 1000-{len(data()) - 1}/{len(data())}", headers["Content-Range"])

        status, headers, body = request("/data.bin?case=range", {"Range": "bytes=10-19"})
        self.assertEqual((206, data()[10:20]), (status, body))

        status, headers, body = request("/t/norange/data.bin?case=range", {"Range": "bytes=1000-"})
        self.assertEqual((200, data()), (status, body))
        self.assertNotIn("Accept-Ranges", headers)

    def test_if_range_gets_the_part_only_for_the_same_version(self):
        status, headers, _ = request("/data.bin?case=if-range")
        etag, modified = headers["ETag"], headers["Last-Modified"]
        for validator, expected in ((etag, 206), (modified, 206), ('"v1-1"', 200), ("Thu, 01 Jan 1970 00:00:00 GMT", 200)):
            status, _, body = request("/data.bin?case=if-range", {"Range": "bytes=1000-", "If-Range": validator})
            self.assertEqual((expected, data()[1000:] if expected == 206 else data()), (status, body), validator)
        # A file that changes at every request never matches what an earlier answer named.
        first = request("/t/changing/data.bin?case=if-range")[1]
        status, later, _ = request("/t/changing/data.bin?case=if-range", {"Range": "bytes=1000-", "If-Range": first["ETag"]})
        self.assertEqual(200, status)
        self.assertNotEqual(first["ETag"], later["ETag"])
        self.assertNotIn("ETag", request("/t/noetag/data.bin?case=if-range")[1])
        self.assertNotIn("Last-Modified", request("/t/novalidator/data.bin?case=if-range")[1])

    def test_generated_body_of_any_size_with_ranges(self):
        status, headers, body = request("/t/size=1000/any.msi?case=size")
        self.assertEqual((200, "1000"), (status, headers["Content-Length"]))
        self.assertEqual(bytes.fromhex("D0CF11E0A1B11AE1") + bytes(i % 251 for i in range(8, 1000)), body)
        at = 5 * 1024 ** 3  # beyond 32 bits, never stored
        status, headers, body = request("/t/size=%d/any.msi?case=size" % (at + 4), {"Range": "bytes=%d-" % at})
        self.assertEqual((206, bytes((at + i) % 251 for i in range(4))), (status, body))
        self.assertEqual("bytes %d-%d/%d" % (at, at + 3, at + 4), headers["Content-Range"])

    def test_announce_sends_more_than_the_length_it_announces(self):
        # A client that trusts the length stops early; the connection carries the whole file.
        with socket.create_connection((HOST, 80), timeout=10) as connection:
            connection.sendall(b"GET /t/announce=100/data.bin?case=announce HTTP/1.1\r\nHost: %s\r\n\r\n" % HOST.encode())
            received = b"".join(iter(lambda: connection.recv(65536), b""))
        head, _, body = received.partition(b"\r\n\r\n")
        self.assertIn(b"\r\nContent-Length: 100\r\n", head + b"\r\n")
        self.assertEqual(data(), body)
        # A part announces its own length.
        status, headers, body = request("/t/announce=100/data.bin?case=announce", {"Range": "bytes=1000-"})
        self.assertEqual((206, str(len(data()) - 1000), data()[1000:]), (status, headers["Content-Length"], body))

    def test_rules_set_through_the_control_endpoint_apply_to_plain_paths(self):
        # A path of its own, so that tests running at the same time are not touched.
        rule = urllib.parse.urlencode({"path": "/site-test-rule.txt", "do": "status=503"})
        self.assertEqual(200, request("/__site__/rule?" + rule)[0])
        self.assertEqual(503, request("/site-test-rule.txt")[0])
        self.assertEqual(200, request("/__site__/rule?path=/site-test-rule.txt&do=")[0])
        self.assertEqual(404, request("/site-test-rule.txt")[0])

    def test_rules_may_be_limited_to_requests_carrying_query_parameters(self):
        # The tests of the whole program cannot choose the address the program asks for; they tell
        # their runs apart by a query parameter and give each its own file and misbehaviour.
        def rule(do, *match):
            query = [("path", "/site-test-match.bin"), ("do", do)] + [("match", m) for m in match]
            self.assertEqual(200, request("/__site__/rule?" + urllib.parse.urlencode(query))[0])

        rule("file=hello.txt")
        rule("file=data.bin", "case=a")
        rule("status=410", "case=a", "run=2")
        try:
            self.assertEqual((200, b"hello from the Corvane test site\n"),
                             request("/site-test-match.bin?case=b")[::2])
            self.assertEqual((200, data()), request("/site-test-match.bin?case=a&run=1")[::2])
            self.assertEqual(410, request("/site-test-match.bin?run=2&case=a")[0])
        finally:
            for match in ((), ("case=a",), ("case=a", "run=2")):
                rule("", *match)
        self.assertEqual(404, request("/site-test-match.bin?case=a")[0])

    def test_log_keeps_target_query_and_headers(self):
        request("/hello.txt?case=log&lang=en%20GB", {"User-Agent": "probe/1"})
        status, _, body = request("/__site__/log")
        self.assertEqual(200, status)
        entries = [e for e in json.loads(body) if e["target"] == "/hello.txt?case=log&lang=en%20GB"]
        self.assertEqual(1, len(entries))
        self.assertEqual({"case": ["log"], "lang": ["en GB"]}, entries[0]["query"])
        self.assertEqual("probe/1", entries[0]["headers"]["User-Agent"])

    def test_once_misbehaves_once_until_reset(self):
        path = "/t/status=500/hello.txt"
        self.assertEqual(500, request(path)[0])
        broken = "/t/drop=10,once/data.bin?case=once"
        with self.assertRaises(http.client.IncompleteRead):
            request(broken)
        self.assertEqual(data(), request(broken)[2])
        request("/__site__/reset?" + urllib.parse.urlencode({"target": broken}))
        with self.assertRaises(http.client.IncompleteRead):
            request(broken)

    def test_fixed_cuts_every_response_at_the_same_point_of_the_file(self):
        path = "/t/drop=1000,fixed/data.bin?case=fixed"
        for ask, partial in ((None, data()[:1000]), ("bytes=600-", data()[600:1000]), ("bytes=1000-", b"")):
            with self.assertRaises(http.client.IncompleteRead) as cut:
                request(path, {"Range": ask} if ask else None)
            self.assertEqual(partial, cut.exception.partial, ask)


if __name__ == "__main__":
    unittest.main()

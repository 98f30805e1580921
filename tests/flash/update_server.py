#!/usr/bin/env python3
# A stand-in for the maker's update server on loopback: POST /Update/flash.php with the
# multipart field "LoadFile". What it answers depends on the requested name: "HTML" an error
# page, "CUT" a truncated image, "FAIL" status 500, anything else a valid image with LF line
# ends. Prints its port, then one line per request with the field's value.
import http.server
import re

IMAGE = b":10000000000102030405060708090A0B0C0D0E0F78\n:0400100010111213A6\n:00000001FF\n"


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        ctype = self.headers.get("Content-Type", "")
        match = re.search(rb'name="LoadFile"\r\n(?:[^\r\n]+\r\n)*\r\n(.*?)\r\n--', body, re.S)
        name = match.group(1).decode() if match and "multipart/form-data" in ctype else ""
        print("%s %s %s" % (self.path, name, self.headers.get("Accept", "")), flush=True)
        if self.path != "/Update/flash.php" or not name:
            self.send_error(404)
            return
        if "FAIL" in name:
            self.send_error(500, "Interner Fehler")
            return
        reply = IMAGE
        if "HTML" in name:
            reply = b"<html><body>Datei nicht gefunden</body></html>"
        elif "CUT" in name:
            reply = b"\n".join(IMAGE.split(b"\n")[:2]) + b"\n"  # the end record is missing
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()

# SPDX-License-Identifier: MIT
"""A static web host on the loopback alone, as the tests of the apt repository need one: it serves
the folder FOLDER at http://127.0.0.1:PORT/, on a port that the system picks, writes that port
into PORT_FILE once it listens, and logs each request, with its status, on its standard error.
Symlinks in the folder are followed, so that a test can swap what it serves between two requests;
and every request is answered whole, never with "not modified", for a test swaps it within the
second that the times of files tell apart.
    python3 tests/loopback_http_server.py FOLDER PORT_FILE"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def log_message(self, format, *args):
        sys.stderr.write("%s\n" % (format % args))
        sys.stderr.flush()


def main():
    folder, port_file = sys.argv[1:]
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        with open(port_file + ".partial", "w") as written:
            written.write("%d\n" % server.server_address[1])
        os.rename(port_file + ".partial", port_file)
        server.serve_forever()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A throw-away FTP server on loopback for the tests.

Serves --root to one user, on a free port of 127.0.0.1 unless --port names one,
prints "PORT <n>" once it listens, and stops when its standard input closes.
With --cert (a PEM file holding the certificate and its key) it offers FTPS.
With --stall-after N it sends the first N bytes of a download and then stops
answering altogether, on every connection, as a server that hangs does. With
--rate N it sends a download at N bytes a second, in pieces of a tenth of
that (at least a byte), as a slow line does; its other connections answer as
usual."""

import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def paced_dtp_handler(stall_after, rate):
    class PacedDTPHandler(DTPHandler):
        _resume = None

        # Bytes go through send() only, where they are counted.
        def use_sendfile(self):
            return False

        def send(self, data):
            if stall_after is not None:
                room = stall_after - self.tot_bytes_sent
                if room <= 0:
                    # The server's only loop waits for ever: no connection
                    # of it gets another byte or answer.
                    threading.Event().wait()
                data = data[:room]
            if rate is None:
                return super().send(data)
            sent = super().send(data[:max(1, rate // 10)])
            if sent:
                # Off the loop until these bytes' time is over; the loop
                # goes on serving every other connection meanwhile.
                self.del_channel()
                self._resume = self.ioloop.call_later(
                    sent / rate, self._wake, _errback=self.handle_error)
            return sent

        def _wake(self):
            self._resume = None
            self.add_channel(events=self.ioloop.WRITE)

        def close(self):
            if self._resume is not None and not self._resume.cancelled:
                self._resume.cancel()
            super().close()

    return PacedDTPHandler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert")
    parser.add_argument("--stall-after", type=int)
    parser.add_argument("--rate", type=int)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    handler = FTPHandler
    if args.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        handler = TLS_FTPHandler
        handler.certfile = args.cert
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "test server"
    if args.stall_after is not None or args.rate is not None:
        handler.dtp_handler = paced_dtp_handler(args.stall_after, args.rate)

    # Only problems reach the log: the test reads nothing else from it.
    logging.basicConfig(level=logging.WARNING)
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)

    server = FTPServer(("127.0.0.1", args.port), handler)
    print("PORT", server.address[1], flush=True)

    # The test that started the server closes our input when it is done.
    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A real SMTP server on 127.0.0.1 for the mail tests (Debian's python3-aiosmtpd).

Each message is kept as MAILBOXES/<recipient>/<n>.eml, so every participant has a local mailbox.
Prints "PORT <n>" once it listens; stops by itself after --lifetime seconds, or when its input
closes (the test that started it ended).

  --cert PEM --key PEM   STARTTLS on that certificate (or implicit TLS with --implicit-tls)
  --no-starttls          offer no STARTTLS at all
  --user U --password P  AUTH required (PLAIN, LOGIN), only after TLS
  --refuse ADDRESS       answer 550 to that recipient
  --drop-after N         after N messages, drop the connection at the next one and stop listening
"""
import argparse
import asyncio
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mailboxes", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--implicit-tls", action="store_true")
    ap.add_argument("--no-starttls", action="store_true")
    ap.add_argument("--user")
    ap.add_argument("--password")
    ap.add_argument("--refuse", action="append", default=[])
    ap.add_argument("--drop-after", type=int, default=-1)
    ap.add_argument("--lifetime", type=float, default=120)
    args = ap.parse_args()
    # A refused handshake is what some tests want; its traceback says nothing to them.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.filterwarnings("ignore")

    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    state = {"count": 0, "server": None, "logins": 0}

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if args.drop_after >= 0 and state["count"] >= args.drop_after:
                state["server"].close()
                server.transport.abort()
                return "421 going away"
            if address in args.refuse:
                return "550 5.1.1 no such mailbox here"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            for rcpt in envelope.rcpt_tos:
                box = os.path.join(args.mailboxes, rcpt)
                os.makedirs(box, exist_ok=True)
                n = len(os.listdir(box)) + 1
                with open(os.path.join(box, "%d.eml" % n), "wb") as f:
                    f.write(envelope.original_content)
            state["count"] += 1
            return "250 OK kept"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and
              auth_data.login.decode() == args.user and
              auth_data.password.decode() == args.password)
        if ok:
            state["logins"] += 1
        return AuthResult(success=ok)

    def factory():
        kwargs = dict(hostname="localhost", data_size_limit=64 << 20)
        if context and not args.implicit_tls and not args.no_starttls:
            kwargs.update(tls_context=context, require_starttls=True)
        if args.user:
            kwargs.update(auth_required=True, authenticator=authenticator,
                          auth_require_tls=True)
        if args.implicit_tls or args.no_starttls:
            # The TLS (if any) is the connection's own; AUTH may go over it (or, for a server
            # without STARTTLS, the client is expected to refuse before it gets this far).
            kwargs["auth_require_tls"] = False
        return SMTP(Handler(), **kwargs)

    server = loop.run_until_complete(loop.create_server(
        factory, "127.0.0.1", 0, ssl=context if args.implicit_tls else None))
    state["server"] = server
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)

    def input_closed():
        loop.stop()
    loop.add_reader(sys.stdin.fileno(), input_closed)
    loop.call_later(args.lifetime, loop.stop)
    loop.run_forever()


if __name__ == "__main__":
    main()

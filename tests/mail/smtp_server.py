#!/usr/bin/python3
"""A mail server on loopback for the tests: aiosmtpd in one of three kinds (plain, STARTTLS,
TLS from the first byte), optionally with AUTH LOGIN and a refused recipient. Each message is
written to <out>/<n>.eml with its envelope in <out>/<n>.json. Prints "READY" once listening and
stops when its standard input closes or after --lifetime seconds."""
import argparse
import asyncio
import json
import os
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Store:
    def __init__(self, out, refuse):
        self.out = out
        self.refuse = refuse
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "login": getattr(session, "tavrin_login", None),
                       "tls": server.transport.get_extra_info("ssl_object") is not None}, f)
        return "250 Message accepted"


class Authenticator:
    def __init__(self, user, password):
        self.user = user
        self.password = password

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if mechanism != "LOGIN" or not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = auth_data.login.decode() == self.user and auth_data.password.decode() == self.password
        if ok:
            session.tavrin_login = [mechanism, auth_data.login.decode(), auth_data.password.decode()]
        return AuthResult(success=ok, handled=False)


class Kind(Controller):
    def __init__(self, handler, args, context):
        self.args = args
        self.context = context
        kwargs = {}
        if args.mode == "tls":
            kwargs["ssl_context"] = context
        super().__init__(handler, hostname=args.host, port=args.port, **kwargs)

    def factory(self):
        a = self.args
        options = dict(enable_SMTPUTF8=False, hostname="localhost")
        if a.mode == "starttls":
            options["tls_context"] = self.context
            options["require_starttls"] = True
        if a.auth:
            user, password = a.auth.split(":", 1)
            options["authenticator"] = Authenticator(user, password)
            options["auth_required"] = True
            # aiosmtpd counts only STARTTLS as TLS; with TLS from the first byte the login is
            # encrypted all the same.
            options["auth_require_tls"] = a.mode == "starttls"
        return SMTP(self.handler, **options)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--auth")
    p.add_argument("--refuse", action="append", default=[])
    p.add_argument("--out", required=True)
    p.add_argument("--lifetime", type=float, default=120)
    a = p.parse_args()
    context = None
    if a.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.cert, a.key)
    controller = Kind(Store(a.out, a.refuse), a, context)
    controller.start()
    print("READY", flush=True)
    done = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), done.set()), daemon=True).start()
    done.wait(a.lifetime)
    controller.stop()


if __name__ == "__main__":
    main()

"""A loopback SMTP server for tests: every message it accepts is written, exactly as received,
to <folder>/<n>.eml, its envelope to <folder>/<n>.envelope, and each accepted sign-in to
<folder>/logins. It listens on a free port of 127.0.0.1 and prints that port on its first line
of output; it stops when its standard input closes.

  smtp_sink.py FOLDER                       plain SMTP, no STARTTLS, no AUTH
  smtp_sink.py FOLDER starttls CERT KEY     STARTTLS required, AUTH PLAIN/LOGIN after TLS
  smtp_sink.py FOLDER implicit CERT KEY     TLS from the first byte, AUTH PLAIN/LOGIN
"""
import asyncio
import logging
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult


class FolderHandler:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        envelope_lines = "MAIL FROM " + envelope.mail_from + "\n" + "".join(
            "RCPT TO " + r + "\n" for r in envelope.rcpt_tos)
        (self.folder / f"{self.count}.envelope").write_text(envelope_lines)
        (self.folder / f"{self.count}.eml").write_bytes(envelope.original_content)
        return "250 Message accepted"


def authenticator(folder):
    def check(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode()
        password = auth_data.password.decode()
        with open(pathlib.Path(folder) / "logins", "a") as out:
            out.write(f"{login} {password} tls={session.ssl is not None}\n")
        return AuthResult(success=(login == "archive-user" and password == "Hunter2-Secret"), handled=False)
    return check


async def main(folder, mode, cert, key):
    loop = asyncio.get_running_loop()
    handler = FolderHandler(folder)
    context = None
    if mode:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)

    def factory():
        if mode == "starttls":
            return SMTP(handler, hostname="localhost", tls_context=context, require_starttls=True,
                        authenticator=authenticator(folder), auth_require_tls=True)
        if mode == "implicit":
            return SMTP(handler, hostname="localhost", authenticator=authenticator(folder),
                        auth_require_tls=False)
        return SMTP(handler, hostname="localhost")

    server = await loop.create_server(factory, "127.0.0.1", 0,
                                      ssl=context if mode == "implicit" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


# Refused handshakes are part of the tests; their tracebacks are noise.
logging.getLogger("mail.log").setLevel(logging.CRITICAL)
arguments = sys.argv[1:] + [None] * 3
asyncio.run(main(arguments[0], arguments[1], arguments[2], arguments[3]))

"""A loopback SMTP server for tests: every message it accepts is written, exactly as received,
to <folder>/<n>.eml. It listens on a free port of 127.0.0.1 and prints that port on its first
line of output. It offers no STARTTLS and no AUTH."""
import asyncio
import pathlib
import sys

from aiosmtpd.smtp import SMTP


class FolderHandler:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = self.folder / f"{self.count}.eml"
        envelope_lines = "MAIL FROM " + envelope.mail_from + "\n" + "".join(
            "RCPT TO " + r + "\n" for r in envelope.rcpt_tos)
        (self.folder / f"{self.count}.envelope").write_text(envelope_lines)
        path.write_bytes(envelope.original_content)
        return "250 Message accepted"


async def main(folder):
    loop = asyncio.get_running_loop()
    handler = FolderHandler(folder)
    server = await loop.create_server(lambda: SMTP(handler, hostname="sink.test"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    # Ends when the test closes our input.
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(main(sys.argv[1]))

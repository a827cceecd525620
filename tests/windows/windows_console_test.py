#!/usr/bin/env python3
# yagu.exe in a Windows console, as a player at a terminal sees it: under
# Wine, whose console draws on a pseudo-terminal, at one console code page.
"""Plays yagu.exe in a Wine console at one code page, or redirected within it.

On the console the Korean must be readable, every text must reach the screen
whole in one update, each prompt before anything is typed, a board must
follow the pitch, and Ctrl+Z Enter must end the game with exit status 1 and
the end-of-input notice. Redirected to a file, the game must still write
CP949 with CR LF, the notice still readable on the console.

Started from a console that the player opened (cmd), the game ends at once.
Alone on a console of its own, as when Explorer starts it, it waits for
Enter after its last text, unless a stream of it is redirected.
"""

import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

# Wine's console draws each update between hiding and showing the cursor,
# and in between moves the cursor and erases line ends (a text's trailing
# space comes out that way).
ESCAPE = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
UPDATE_END = b"\x1b[?25h"

# Typed too soon after a prompt shows, keys may be lost on the way into
# Wine's console.
SETTLE_SECONDS = 0.5
START_LIMIT = 90  # Wine may start its session first
STEP_LIMIT = 30

PITCH_PROMPT = "3개의 숫자를 입력합니다. (0~4)"
NUMBER_PROMPTS = ["1번째 숫자 :", "2번째 숫자 :", "3번째 숫자 :"]
HEADER = re.compile(r"^1회 (초|말) 플레이어 (공격|수비)입니다\.$", re.M)
INPUT_ENDED = "입력이 끝나 게임을 중단합니다."
CLOSING_LINE = "Enter 키를 누르면 창이 닫힙니다."
# A pitch's board as it shows: the inning, the score table of single digits
# at the start, the field with its arrows and the count.
SCORE_ROW = r"\*( \d \*){10}"
BOARD = re.compile(
    r"^1회 (초|말)\n"
    r"\*{45}\n"
    r"\* t \* 1 \* 2 \* 3 \* 4 \* 5 \* 6 \* 7 \* 8 \* 9 \* T \*\n"
    r"\*{45}\n"
    r"\* p " + SCORE_ROW + r"\n"
    r"\*{45}\n"
    r"\* c " + SCORE_ROW + r"\n"
    r"\*{45}\n"
    r"\n"
    r"      [01]\n"
    r"   ↙   ↖\n"
    r" ↙       ↖\n"
    r"[01]           [01]\n"
    r" ↘       ↗\n"
    r"   ↘   ↗\n"
    r"     home\n"
    r"    b s o\n"
    r"    [0-3] [0-2] [0-3]\n",
    re.M,
)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def without_line_end_spaces(text):
    return "\n".join(line.rstrip(" ") for line in text.split("\n"))


def shown(raw):
    """What raw bytes put on the screen, as text: no escapes, no carriage
    returns (the terminal sends every line end as CR CR LF), no spaces at
    the ends of lines."""
    text = ESCAPE.sub(b"", raw).replace(b"\r", b"").decode("utf-8", "replace")
    return without_line_end_spaces(text)


class ConsoleSession:
    """A program on a pseudo-terminal: everything it showed, and the keys typed."""

    def __init__(self, argv, env, output_path=None):
        self.raw = b""
        self.typed_at = 0  # how much had been shown when the test last typed
        self.exited = False
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                if output_path:
                    output = os.open(output_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
                    os.dup2(output, 1)
                    os.close(output)
                attributes = termios.tcgetattr(0)
                # Ctrl+Z is the console's end of input, not the terminal's
                # suspend: it must reach Wine as a key.
                attributes[6][termios.VSUSP] = b"\0"
                termios.tcsetattr(0, termios.TCSANOW, attributes)
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)

    def read(self, seconds):
        """Takes what the terminal shows within seconds: None if nothing,
        empty at the terminal's end."""
        ready, _, _ = select.select([self.fd], [], [], seconds)
        if not ready:
            return None
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:  # every program on the terminal has closed it
            chunk = b""
        self.raw += chunk
        return chunk

    def updates(self, since=0):
        """The screen updates complete since an offset, each as shown."""
        return [shown(update) for update in self.raw[since:].split(UPDATE_END)[:-1]]

    def shows_in_one_update(self, text, since=0):
        return any(text in update for update in self.updates(since))

    def wait_for_prompt(self, prompt, limit):
        """Waits until the last update since the test typed ends with prompt."""
        deadline = time.monotonic() + limit
        while True:
            updates = self.updates(self.typed_at)
            if updates and updates[-1].endswith(prompt):
                return
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"the prompt {prompt!r} never showed as the last update")
            if self.read(min(left, 0.2)) == b"":
                status = self.finish(5) if self.still_running() else self.status
                raise Failure(f"the program ended with status {status} before the prompt "
                              f"{prompt!r} showed as the last update")

    def type(self, keys):
        time.sleep(SETTLE_SECONDS)
        self.typed_at = len(self.raw)
        os.write(self.fd, keys)

    def still_running(self):
        done, status = os.waitpid(self.pid, os.WNOHANG)
        if done == self.pid:
            self.exited = True
            self.status = os.waitstatus_to_exitcode(status)
        return not self.exited

    def finish(self, limit):
        """Waits for the program to exit, draining the terminal; its exit status."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if not self.still_running():
                # What is still on its way, until the terminal ends or a
                # second passes in silence.
                while time.monotonic() < deadline and self.read(1.0):
                    pass
                return self.status
            if self.read(0.2) == b"":
                time.sleep(0.05)
        raise Failure("the program did not exit")

    def close(self):
        if not self.exited:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def title_screen(transcript_path):
    """The title screen as the game writes it, UTF-8 with line feeds: the
    lines of a golden transcript up to the first outside its frame."""
    lines = []
    with open(transcript_path, encoding="utf-8", newline="") as transcript:
        for line in transcript:
            if not line.startswith("*"):
                break
            lines.append(line)
    return "".join(lines)


def play_on_the_console(session, default_code_page, title):
    session.wait_for_prompt(NUMBER_PROMPTS[0], START_LIMIT)
    if default_code_page:
        # A default that shows Korean anyway would prove nothing.
        found = re.search(r"Active code page: (\d+)", shown(session.raw))
        check(found is not None, "chcp did not show the default code page")
        check(found.group(1) not in ("949", "65001"), f"the default is {found.group(1)}")
    check(
        session.shows_in_one_update(without_line_end_spaces(title)),
        "the title screen is not on the screen whole, in one update",
    )
    check(any(HEADER.search(update) for update in session.updates()), "no half-inning header")
    check(session.shows_in_one_update(PITCH_PROMPT), "no pitch prompt, whole in one update")

    # One number a line: each prompt shows before its number is typed.
    for number, prompt in zip((b"1", b"2"), NUMBER_PROMPTS[1:]):
        session.type(number + b"\r")
        session.wait_for_prompt(prompt, STEP_LIMIT)
    session.type(b"3\r")
    pitch_typed_at = session.typed_at
    session.wait_for_prompt(NUMBER_PROMPTS[0], STEP_LIMIT)
    check(
        any(BOARD.search(update) for update in session.updates(pitch_typed_at)),
        "no board, whole in one update, after the pitch",
    )
    check(session.shows_in_one_update(PITCH_PROMPT, pitch_typed_at), "no next pitch prompt")

    session.type(b"\x1a\r")
    status = session.finish(STEP_LIMIT)
    check(status == 1, f"exit status {status} after Ctrl+Z, not 1")
    check(
        session.shows_in_one_update(INPUT_ENDED, session.typed_at),
        "the end-of-input notice is not on the screen whole, in one update",
    )
    # The player's own console stays open: nothing to wait for.
    check(CLOSING_LINE not in shown(session.raw), "the game waited for Enter in cmd's console")


def play_alone_on_its_console(session):
    """Ctrl+Z Enter ends the game, which then shows the closing line and
    waits, until Enter closes it with the game's exit status. Keys typed
    ahead, an Enter among them, are dropped unseen rather than closing it."""
    session.wait_for_prompt(NUMBER_PROMPTS[0], START_LIMIT)
    # All three keys in one go: the last Enter waits in the console's input
    # when the game ends.
    session.type(b"\x1a\r\r")
    session.wait_for_prompt(CLOSING_LINE, STEP_LIMIT)
    check(
        session.shows_in_one_update(INPUT_ENDED, session.typed_at),
        "the end-of-input notice is not on the screen whole, in one update",
    )
    notice_at = shown(session.raw).rfind(INPUT_ENDED)
    check(
        notice_at < shown(session.raw).rfind(CLOSING_LINE),
        "the closing line came before the notice",
    )
    # Still there after a while: it waits for a key, and only Enter.
    session.type(b"1 2")
    session.read(SETTLE_SECONDS)
    check(session.still_running(), "the game's own window closed without Enter")
    session.type(b"\r")
    status = session.finish(STEP_LIMIT)
    check(status == 1, f"exit status {status} after Enter, not 1")


def play_alone_with_output_to_a_file(session, output_path):
    """Alone on its console with its output redirected, the game ends as
    soon as the input does, with no closing line."""
    # The prompts go to the file in blocks, so nothing on the screen says
    # when the game reads: Ctrl+Z Enter is typed until the notice shows, and
    # then no key more, so that a game that waits would wait for ever.
    deadline = time.monotonic() + START_LIMIT
    while not session.shows_in_one_update(INPUT_ENDED):
        check(time.monotonic() < deadline, "Ctrl+Z Enter never ended the input")
        session.type(b"\x1a\r")
        step_end = time.monotonic() + 2.0
        while time.monotonic() < step_end and not session.shows_in_one_update(INPUT_ENDED):
            session.read(0.2)
    status = session.finish(STEP_LIMIT)
    check(status == 1, f"exit status {status} after Ctrl+Z, not 1")
    check(
        session.shows_in_one_update(INPUT_ENDED),
        "the end-of-input notice is not on the console whole, in one update",
    )
    check(CLOSING_LINE not in shown(session.raw), "the game waited with its output redirected")
    with open(output_path, "rb") as output_file:
        check(CLOSING_LINE.encode("cp949") not in output_file.read(), "a closing line in the file")


def play_redirected(session, output_path, title):
    status = session.finish(START_LIMIT)
    check(status == 1, f"exit status {status} at the end of the input file, not 1")
    check(
        session.shows_in_one_update(INPUT_ENDED),
        "the end-of-input notice is not on the console whole, in one update",
    )
    with open(output_path, "rb") as output_file:
        output = output_file.read()
    check(
        output.startswith(title.replace("\n", "\r\n").encode("cp949")),
        "the file does not start with the title screen in CP949 with CR LF",
    )
    check(output.count(b"\n") == output.count(b"\r\n"), "a line feed without carriage return")
    try:
        written = output.decode("cp949").replace("\r\n", "\n")
    except UnicodeDecodeError as error:
        raise Failure(f"the file is not CP949: {error}")
    check(BOARD.search(without_line_end_spaces(written)), "no board in the file")


def windows_path(path):
    # Wine's drive Z: is the host's root.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True, help="the build's Wine wrapper")
    parser.add_argument("--prefix", required=True, help="the build's Wine prefix")
    parser.add_argument("--program", required=True, help="yagu.exe")
    parser.add_argument("--title-from", required=True, help="a golden UTF-8 transcript")
    parser.add_argument("--code-page", type=int, help="set by chcp first; else the default")
    parser.add_argument(
        "--redirected",
        action="store_true",
        help="standard input and output files, standard error the console",
    )
    parser.add_argument(
        "--alone",
        action="store_true",
        help="the game alone on a console of its own, started with no cmd",
    )
    args = parser.parse_args()
    title = title_screen(args.title_from)
    where = f"code page {args.code_page or 'default'}" + (", redirected" if args.redirected else "")
    if args.alone:
        where = "a console of its own" + (", output to a file" if args.redirected else "")

    scratch = tempfile.mkdtemp(prefix="yagu-console-")
    input_path = os.path.join(scratch, "input.txt")
    output_path = os.path.join(scratch, "output.txt")
    command = f"chcp {args.code_page} >nul" if args.code_page else "chcp"
    command += f" & {args.program}"
    if args.redirected:
        # One pitch, then the end of the file.
        with open(input_path, "wb") as input_file:
            input_file.write(b"1 2 3\r\n")
        command += f" <{windows_path(input_path)} >{windows_path(output_path)}"
    argv = [args.wine_run, args.prefix, "cmd", "/c", command]
    env = {"PATH": os.environ["PATH"], "HOME": os.environ["HOME"], "LANG": "C.UTF-8"}
    if args.alone:
        # Started from a terminal, Wine gives the program a console of its
        # own, which no other process shares.
        argv = [args.wine_run, "--alone", args.prefix, args.program]

    session = ConsoleSession(argv, env, output_path if args.alone and args.redirected else None)
    try:
        if args.alone and args.redirected:
            play_alone_with_output_to_a_file(session, output_path)
        elif args.alone:
            play_alone_on_its_console(session)
        elif args.redirected:
            play_redirected(session, output_path, title)
        else:
            play_on_the_console(session, args.code_page is None, title)
    except Failure as failure:
        print(f"FAILED at {where}: {failure}", file=sys.stderr)
        print("The terminal showed, escapes taken out:", file=sys.stderr)
        print(shown(session.raw), file=sys.stderr)
        return 1
    finally:
        session.close()
        shutil.rmtree(scratch)
    print(f"yagu.exe as expected at {where}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

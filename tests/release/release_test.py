#!/usr/bin/env python3
"""The release's own scripts, each on a small fixture, as a maintainer or a
packager would meet their faults: a changed file that check-reproducible
must name, archives that must come out the same from any file system, the
release's date, and a signature that must not pass a changed SHA256SUMS.

    release_test.py SOURCE_DIR SCRATCH_DIR
"""
import datetime
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
import zipfile

SOURCE, SCRATCH = sys.argv[1], sys.argv[2]
DIST = os.path.join(SOURCE, "dist")


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def news_epoch():
    """Midnight UTC of the day of NEWS's newest heading, read here afresh."""
    with open(os.path.join(SOURCE, "NEWS"), encoding="utf-8") as news:
        heading = news.readline()
    day = datetime.datetime.strptime(heading[heading.index("(") + 1:heading.index(")")],
                                     "%a, %d %b %Y")
    return int(day.replace(tzinfo=datetime.timezone.utc).timestamp())


def fixture(parent, names, umask):
    """A folder "yagu-0" of files, made in the order of names under umask."""
    folder = os.path.join(parent, "yagu-0")
    old = os.umask(umask)
    try:
        for name in names:
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as file:
                file.write(name * 3)
            if name.endswith(".sh"):
                os.chmod(path, 0o777 & ~umask)
    finally:
        os.umask(old)
    return folder


class scratch_case(unittest.TestCase):
    def setUp(self):
        os.makedirs(SCRATCH, exist_ok=True)
        self.dir = tempfile.mkdtemp(dir=SCRATCH)
        self.addCleanup(shutil.rmtree, self.dir)


class check_reproducible(scratch_case):
    def releases(self, second_files):
        first, second = os.path.join(self.dir, "first"), os.path.join(self.dir, "second")
        for folder, files in ((first, {"a.deb": "a", "b.zip": "b", "SHA256SUMS": "s"}),
                              (second, second_files)):
            os.makedirs(folder)
            for name, text in files.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                    file.write(text)
        return run(os.path.join(DIST, "check-reproducible"), first, second)

    def test_names_the_file_that_differs(self):
        cases = {
            "changed": ({"a.deb": "a", "b.zip": "B", "SHA256SUMS": "s"}, "b.zip"),
            "missing": ({"a.deb": "a", "SHA256SUMS": "s"}, "b.zip"),
            "added": ({"a.deb": "a", "b.zip": "b", "c.txt": "c", "SHA256SUMS": "s"}, "c.txt"),
            "only the sums": ({"a.deb": "a", "b.zip": "b", "SHA256SUMS": "S"}, "SHA256SUMS"),
        }
        for case, (files, named) in cases.items():
            with self.subTest(case):
                self.setUp()
                result = self.releases(files)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"not reproducible: {named} differs", result.stderr)

    def test_passes_two_equal_releases(self):
        result = self.releases({"a.deb": "a", "b.zip": "b", "SHA256SUMS": "s"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("the two builds' 3 files are the same", result.stdout)


class archive(scratch_case):
    names = ["README.md", "bin/yagu.sh", "share/man/man6/yagu.6", "share/man/ko/yagu.6", "b.txt"]

    def pack(self, parent, names, umask, extension):
        os.makedirs(parent, exist_ok=True)
        folder = fixture(parent, names, umask)
        out = os.path.join(self.dir, f"{os.path.basename(parent)}.{extension}")
        result = run(os.path.join(DIST, "archive"), folder, out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as file:
            return out, file.read()

    def test_same_bytes_from_another_file_system_order_umask_and_time_zone(self):
        shm = "/dev/shm"
        if not os.path.isdir(shm) or run("stat", "-f", "-c", "%T", shm).stdout.strip() != "tmpfs":
            self.skipTest("no tmpfs at /dev/shm")
        elsewhere = tempfile.mkdtemp(dir=shm)
        self.addCleanup(shutil.rmtree, elsewhere)
        for extension in ("tar.gz", "zip"):
            with self.subTest(extension):
                _, here = self.pack(os.path.join(self.dir, "disk-" + extension), self.names,
                                    0o022, extension)
                os.environ["TZ"] = "Pacific/Kiritimati"
                try:
                    _, there = self.pack(os.path.join(elsewhere, extension),
                                         list(reversed(self.names)), 0o077, extension)
                finally:
                    del os.environ["TZ"]
                self.assertEqual(here, there)

    def test_entries_in_order_owned_by_root_with_the_release_time_and_plain_modes(self):
        epoch = news_epoch()
        out, _ = self.pack(os.path.join(self.dir, "tar"), self.names, 0o077, "tar.gz")
        with tarfile.open(out) as packed:
            entries = [(e.name, e.uid, e.gid, e.mode, e.mtime) for e in packed.getmembers()]
        self.assertEqual([e[0] for e in entries],
                         ["yagu-0", "yagu-0/README.md", "yagu-0/b.txt", "yagu-0/bin",
                          "yagu-0/bin/yagu.sh", "yagu-0/share", "yagu-0/share/man",
                          "yagu-0/share/man/ko", "yagu-0/share/man/ko/yagu.6",
                          "yagu-0/share/man/man6", "yagu-0/share/man/man6/yagu.6"])
        for name, uid, gid, mode, mtime in entries:
            executable = name.endswith(".sh") or "." not in os.path.basename(name)
            self.assertEqual((uid, gid, mode, mtime),
                             (0, 0, 0o755 if executable else 0o644, epoch), name)
        out, _ = self.pack(os.path.join(self.dir, "zip"), self.names, 0o077, "zip")
        with zipfile.ZipFile(out) as packed:
            infos = packed.infolist()
        self.assertEqual([i.filename for i in infos],
                         ["yagu-0/README.md", "yagu-0/b.txt", "yagu-0/bin/yagu.sh",
                          "yagu-0/share/man/ko/yagu.6", "yagu-0/share/man/man6/yagu.6"])
        for info in infos:
            mode = 0o755 if info.filename.endswith(".sh") else 0o644
            self.assertEqual((info.extra, info.external_attr >> 16 & 0o7777, info.date_time),
                             (b"", mode, time.gmtime(epoch)[:6]), info.filename)


class release_env(unittest.TestCase):
    def test_dates_the_release_midnight_of_the_newest_news_day(self):
        result = run("bash", "-c", 'source "$1" && echo "$SOURCE_DATE_EPOCH $TZ $(umask)"', "-",
                     os.path.join(DIST, "release-env"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.split(), [str(news_epoch()), "UTC", "0022"])


class signature(scratch_case):
    def test_a_signed_release_verifies_and_a_changed_one_does_not(self):
        signify = shutil.which("signify-openbsd")
        if signify is None:
            self.fail("signify-openbsd is not installed")
        public, secret = os.path.join(self.dir, "key.pub"), os.path.join(self.dir, "key.sec")
        made = run(signify, "-G", "-n", "-p", public, "-s", secret)
        self.assertEqual(made.returncode, 0, made.stderr)
        sums = os.path.join(self.dir, "SHA256SUMS")
        with open(sums, "w", encoding="utf-8") as file:
            file.write("0" * 64 + "  yagu_1_amd64.deb\n")
        signed = run(os.path.join(DIST, "sign"), self.dir, env={**os.environ,
                                                                 "YAGU_SIGNING_KEY": secret})
        self.assertEqual(signed.returncode, 0, signed.stderr)
        verify = (signify, "-V", "-q", "-p", public, "-m", sums, "-x", sums + ".sig")
        self.assertEqual(run(*verify).returncode, 0)
        with open(sums, "a", encoding="utf-8") as file:
            file.write("1" * 64 + "  extra.deb\n")
        self.assertNotEqual(run(*verify).returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

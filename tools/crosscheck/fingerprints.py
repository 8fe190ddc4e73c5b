"""Digests of the files the programs wrote in a scenario suite, compared with
a table kept in the tree. The checks recompute values and pixels but allow a
tolerance on some record slots and do not look at everything (panel text,
chart contents, the GIS files); the table makes any moved byte show.

Table lines: 16 hex digits of SHA-256, two blanks, the key (scenario and
file name). A KMZ is digested by its entries' names and contents, since the
zip archive also stores the time it was written."""

import hashlib
import os
import zipfile

DIGITS = 16


def file_digest(path):
    h = hashlib.sha256()
    if path.endswith(".kmz"):
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                h.update(info.filename.encode() + b"\0" + archive.read(info) + b"\0")
    else:
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:DIGITS]


def stamps(folder):
    """Modification times of the files below folder, by path."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[path] = os.stat(path).st_mtime_ns
    return found


def written_since(folder, before):
    """The files below folder that are new or were written since `before`
    (from stamps), sorted."""
    return sorted(path for path, stamp in stamps(folder).items() if before.get(path) != stamp)


class FingerprintTable:
    def __init__(self, path, update=False):
        self.path = path
        self.update = update
        self.expected = {}
        if path and os.path.exists(path):
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                for line in f:
                    digest, key = line.rstrip("\n").split("  ", 1)
                    self.expected[key] = digest
        self.actual = {}

    def add(self, key, path):
        self.actual[key] = file_digest(path)

    def add_written(self, prefix, folder, before):
        """Every file written below folder since `before`, keyed by prefix
        and its path relative to folder."""
        for path in written_since(folder, before):
            self.add(prefix + " " + os.path.relpath(path, folder), path)

    def finish(self, complete):
        """Compares (or with update, rewrites the table); returns the number of
        differences. `complete`: the whole suite ran, so a key of the table
        that was not seen counts as a difference."""
        if not self.path:
            return 0
        if self.update:
            merged = {} if complete else dict(self.expected)
            merged.update(self.actual)
            with open(self.path, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.writelines("%s  %s\n" % (digest, key) for key, digest in merged.items())
            print("fingerprints: %d written to %s" % (len(merged), self.path))
            return 0
        lines = []
        for key, digest in self.actual.items():
            if key not in self.expected:
                lines.append("new file: " + key)
            elif self.expected[key] != digest:
                lines.append("bytes moved: " + key)
        if complete:
            lines += ["not written: " + key for key in self.expected if key not in self.actual]
        for line in lines:
            print("  FINGERPRINT  " + line)
        if lines:
            print("fingerprints: %d differences from %s; when the checks above pass and the change "
                  "is meant, rerun with --update-fingerprints and commit the table" % (len(lines), self.path))
        else:
            print("fingerprints: %d files as in %s" % (len(self.actual), self.path))
        return len(lines)

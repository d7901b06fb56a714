#!/usr/bin/env python3
"""Readies a browser build for serving: names it by a hash of its files, writes the service worker
that keeps them offline under that name, and a .gz and a .br beside each file (and the worker).

Usage: package.py BUILD_DIR WORKER_TEMPLATE FILE...   (FILE names relative to BUILD_DIR)
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

WORKER = "service-worker.js"
# Already compressed: a twin would save next to nothing.
PACKED = (".png",)


def digests(root, files):
    """Each file's SHA-256, by name."""
    found = {}
    for name in files:
        with open(os.path.join(root, name), "rb") as f:
            found[name] = hashlib.sha256(f.read()).hexdigest()
    return found


def write_worker(root, template, files):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    each = digests(root, files)
    build = hashlib.sha256(json.dumps(each, sort_keys=True).encode()).hexdigest()[:16]
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(each, indent=1))
    with open(os.path.join(root, WORKER), "w", encoding="utf-8") as f:
        f.write(text)


def compress(path):
    with open(path, "rb") as f:
        body = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(body, compresslevel=9, mtime=0))
    subprocess.run(["brotli", "--quality=11", "--force", "--output=" + path + ".br", path], check=True)


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, template, files = argv[1], argv[2], argv[3:]
    write_worker(root, template, files)
    for name in files + [WORKER]:
        if not name.endswith(PACKED):
            compress(os.path.join(root, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

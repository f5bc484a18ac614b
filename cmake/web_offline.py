"""Writes the site's service worker (sw.js) from its template: the list of the site's files and a
version named after their contents, so that any change of the site is a new version.

    web_offline.py SITE TEMPLATE
"""
import hashlib
import json
import os
import sys

WORKER = "sw.js"


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER:
                files.append(path)
    return sorted(files)


def version(site, files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def write_worker(site, template):
    files = site_files(site)
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", version(site, files)).replace("@FILES@", json.dumps(files))
    target = os.path.join(site, WORKER)
    if os.path.exists(target):
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: web_offline.py SITE TEMPLATE")
    write_worker(sys.argv[1], sys.argv[2])

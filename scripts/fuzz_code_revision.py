#!/usr/bin/env python3
"""Names the code a fuzz target exercises: the repository's source and header
files whose lines are in the target's debug line table, hashed by content.
A campaign counts for a target only while this name stays the same, so a
change to any file the target runs starts its count again, and a change
elsewhere does not.

    fuzz_code_revision.py BINARY [--list]
"""
import hashlib
import os
import re
import subprocess
import sys


def sources(binary, root):
    # The build may have taken objects from a compiler cache filled in another
    # checkout: a path counts by its part below the checkout's root.
    tracked = set(subprocess.run(["git", "-C", root, "ls-files"], check=True,
                                 capture_output=True, text=True).stdout.split("\n"))
    out = subprocess.run(["llvm-dwarfdump-14", "--debug-line", binary], check=True,
                         capture_output=True, text=True).stdout
    files = set()
    dirs = {}
    for line in out.splitlines():
        m = re.match(r'include_directories\[\s*(\d+)\] = "(.*)"', line)
        if m:
            if m.group(1) == "0":
                dirs = {}
            dirs[int(m.group(1))] = m.group(2)
            continue
        m = re.match(r'name: "(.*)"', line.strip())
        if m:
            name = m.group(1)
            continue
        m = re.match(r'dir_index: (\d+)', line.strip())
        if m:
            path = name if name.startswith("/") else os.path.join(dirs.get(int(m.group(1)), ""), name)
            parts = os.path.normpath(path).split(os.sep)
            if parts[:2] == ["", "usr"]:
                continue
            for i in range(len(parts)):
                rel = "/".join(parts[i:])
                if rel in tracked:
                    files.add(rel)
                    break
    return sorted(files)


def main():
    binary = sys.argv[1]
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    files = sources(binary, root)
    if "--list" in sys.argv:
        print("\n".join(files))
        return
    h = hashlib.sha256()
    for f in files:
        h.update(f.encode() + b"\0")
        with open(os.path.join(root, f), "rb") as fh:
            h.update(hashlib.sha256(fh.read()).digest())
    print(h.hexdigest()[:12] if files else "unknown")


main()

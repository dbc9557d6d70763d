#!/usr/bin/env python3
"""Writes the committed seed corpora of the fuzz targets (fuzz/corpus/<name>/).

Each target reads its input with FuzzedDataProvider: texts are taken from the
front (each ended by a lone backslash), numbers from the back, the rest is the
file. The seeds are laid out the same way, so the fuzzer starts from inputs
that reach deep into the readers. Files of the sample game are added when it
is there. Run again after changing a layout; it replaces the seeds it writes.
"""
import hashlib
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
SAMPLE = os.path.join(ROOT, "sample-game")


def text(s):
    """A FuzzedDataProvider text: backslashes doubled, ended by a lone one
    (which takes the byte after it along)."""
    if isinstance(s, str):
        s = s.encode("cp1252")
    return s.replace(b"\\", b"\\\\") + b"\\-"


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


INI_SNIPPETS = [
    b"[Engine.Input]\r\nJump=Space\r\nFire=\r\nSpace=Jump\r\n",
    b"[QEN.QENPlayer]\r\nVelithHandOrder[0]=VelithInvFireball\r\nVelithHandOrder[1]=None\r\n",
    b"; comment\r\n[ Engine.Input ]\r\n  Jump  =  \"Space\"  \r\nF1='TeamSay Hello'\r\n",
    b"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n",
    b"orphan=1\r\n[S]\r\n\r\n\r\nkey=value with = sign\r\n[T]",
    b"\xef\xbb\xbf[S]\r\nk=v",
    b"[S]\rk=v\rother=\xe9\xe8\x80\r",
    b"[S\r\n[S]x\r\nk\r\n=empty key\r\n;k=comment\r\n",
    b"[Engine.Input]\r\nLeftMouse=Fire\r\nRightMouse=UseSpecifiedVelith VelithInvFireball | "
    b"UseSpecifiedVelith VelithInvHeal | OnRelease CeaseUsingVelith\r\nT=Say\r\nQ=Select VelithInvShield\r\n",
    b"[Engine.GameReplicationInfo]\r\nServerName=Another Quendral Server\r\n[Engine.GameInfo]\r\n"
    b"MaxPlayers=2\r\nAdminPassword=\r\nGamePassword=\r\n",
]


def sample_files(*patterns):
    out = []
    for folder, _, files in os.walk(SAMPLE):
        for f in sorted(files):
            if any(f.lower().endswith(p) for p in patterns):
                with open(os.path.join(folder, f), "rb") as fh:
                    out.append((f, fh.read()))
    return out


def ini_files():
    files = [("snippet%d" % i, s) for i, s in enumerate(INI_SNIPPETS)]
    for name, data in sample_files(".ini"):
        files.append((name, data[:6000]))
    return files


def profile_read():
    for name, data in ini_files():
        for i, (sec, key, dflt, buf) in enumerate(
            [("Engine.Input", "Jump", "None", 255), ("s", "K", "", 1), ("x", "y", "default", 0)]
        ):
            # numbers from the back: bufSize (2 bytes), section pick, key pick
            tail = bytes([i * 3, i * 5 + 1]) + struct.pack(">H", buf)
            put("profile_read", "%s-%d" % (name, i), text(sec) + text(key) + text(dflt) + data + tail)


def profile_write():
    plans = [
        [("Engine.Input", "Jump", "Space")],
        [("QEN.QENPlayer", "VelithHandOrder[3]", "None"), ("New.Section", "Key", ""), ("new.section", "KEY", "x")],
        [("S", "k", "value with = and ; and \xe9"), ("T", "k", "1"), ("S", "other", "2"), ("S", "k", "3")],
    ]
    for name, data in ini_files():
        for i, plan in enumerate(plans):
            head = b"".join(text(s) + text(k) + text(v) for s, k, v in plan)
            picks = b"".join(bytes([0x21 * (j + 1), 0x13 * (j + 2)]) for j in range(len(plan)))
            tail = picks[::-1] + bytes([len(plan) - 1])
            put("profile_write", "%s-%d" % (name, i), head + data + tail)


def quoted_record():
    lines = [
        b'"VelithInvFireball             ","k_Fireball                    "\r\n',
        b'1,"LeftMouse                     "\r\n"Fire' + b" " * 124 + b'","' + b" " * 30 + b'"\r\n',
        b'  "a" , 12 ,, "b,c" ,"",-7\r\n',
        b'"unterminated\r\n"x" y\r\nplain, text ,  \r\n',
        b'"D:\\Qen\\","0"\r\n',
        b"\r\n\n\r\r\n",
    ]
    for name, data in sample_files(".cfg", "vorna.ini", "tarnhold.ini"):
        lines.append(data[:4000])
    for data in lines:
        put("quoted_record", hashlib.sha1(data).hexdigest()[:12], data)


if __name__ == "__main__":
    which = sys.argv[1:] or ["profile_read", "profile_write", "quoted_record"]
    for w in which:
        globals()[w]()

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


def catalogue():
    """(class, display, key) rows of the catalogue that ships with VORNA."""
    rows = []
    with open(os.path.join(ROOT, "assets", "artifacts.csv"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            rows.append([field.strip() for field in line.split(",")])
    return rows


def field(s, width):
    b = s.encode("cp1252") if isinstance(s, str) else s
    return b[:width].ljust(width, b" ")


def binding_value():
    values = [
        "UseSpecifiedVelith VelithInvFireball | UseSpecifiedVelith VelithInvX | UseSpecifiedVelith VelithInvHeal"
        " | OnRelease CeaseUsingVelith",
        "UseSpecifiedVelith VelithInvFireball",
        "Say hello there",
        "TeamSay   Follow me  ",
        "Say",
        "Select VelithInvShield",
        "Select NotThere",
        "Select",
        "SelectHand 3",
        "selecthand 3",
        "OnRelease CeaseUsingVelith",
        "FOV 10 | OnRelease FOV 90",
        "x" * 200,
        "'Say quoted'",
        "Say \xe9t\xe9",
        "",
    ]
    # assorted runs of values, each under some key of the key table
    runs = [values[i:i + 4] for i in range(0, len(values), 4)] + [[v] for v in values]
    for i, run in enumerate(runs):
        head = b"".join(text(v.encode("latin-1")) for v in run)
        picks = bytes([(17 * (i + j)) % 0xF0 for j in range(len(run))])
        put("binding_value", "run%02d" % i, head + picks[::-1] + bytes([len(run) - 1]))
    for name, data in sample_files("user.ini", "defuser.ini"):
        for i, line in enumerate(data.split(b"\r\n")):
            if b"=" in line and i % 7 == 0:
                value = line.split(b"=", 1)[1]
                put("binding_value", "%s-%d" % (name, i), text(value) + bytes([i % 0xF0, 0]))


def config_lines(rows, hands_filled, binding):
    lines = []
    for n in range(100):
        cls, show, key = rows[n % len(rows)] if n < hands_filled else ("None", "", "")
        lines.append(b'"' + field(cls, 30) + b'","' + field(key, 30) + b'"')
    for r in range(164):
        btype, cmds = binding(r)
        lines.append(str(btype).encode() + b',"' + field("Key%d" % r, 30) + b'"')
        for k in range(5):
            c, p = cmds[k] if k < len(cmds) else ("", "")
            lines.append(b'"' + field(c, 128) + b'","' + field(p, 30) + b'"')
    return lines


def config_file():
    rows = catalogue()

    def bindings(r):
        kind = r % 6
        if kind == 0:
            return 0, []
        if kind == 1:
            return 1, [("Jump", "")]
        if kind == 2:
            return 2, [("SelectHand %d" % (r % 10), "")]
        if kind == 3:
            return 3, [(rows[(r + k) % len(rows)][0], rows[(r + k) % len(rows)][2]) for k in range(r % 6)]
        if kind == 4:
            return 4, [("Say", ""), ("hello \xe9", "")]
        return 5, [("Select", ""), (rows[r % len(rows)][0], rows[r % len(rows)][2])]

    full = config_lines(rows, 100, bindings)
    put("config_file", "full", b"\r\n".join(full) + b"\r\n")
    # Short fields are taken and filled to width: small seeds that reach the end.
    short = [b'"a","b"'] * 100 + ([b'1,"k"'] + [b'"c","d"'] * 5) * 164
    put("config_file", "short-fields", b"\r\n".join(short) + b"\r\n")
    put("config_file", "short-lf", b"\n".join(short[:600]) + b"\n")
    bad = list(short)
    bad[100] = b'9,"Key0"'
    bad[700] = b'"unterminated'
    put("config_file", "short-bad", b"\r\n".join(bad) + b"\r\n")


def artifact_dat():
    rows = catalogue()
    records = [field(c, 30) + field(s, 30) + field(k, 30) for c, s, k in rows]
    put("artifact_dat", "shipped", b"".join(records) + bytes([3, 0]))
    put("artifact_dat", "three", b"".join(records[:3]) + bytes([0, 1]))
    put("artifact_dat", "partial", b"".join(records[:2]) + records[2][:45] + bytes([1, 5]))
    put("artifact_dat", "half", records[0][:45] + bytes([0, 2]))
    dup = records[:2] + [records[0]] + [field("", 30) * 3]
    put("artifact_dat", "duplicates", b"".join(dup) + bytes([2, 1]))
    put("artifact_dat", "high-bytes", field(b"Class\xe9\x80\x81", 30) + field(b"\x9d\xff", 30) + field(b"k_\x00", 30)
        + bytes([1, 0]))


def i16(n):
    return struct.pack("<h", n)


def server_record():
    game = "/home/player/Quendral/"
    arena = (field(game, 255) + i16(20) + i16(8) + i16(60) + i16(25) + field("arena1.qen", 255) + i16(1)
             + field("My Arena \xe9", 50) + field("admin", 25) + field(" game ", 25) + field("Arena.ini", 255)
             + field("Arena.log", 255) + i16(1))
    citadel = (field(game, 255) + i16(30) + i16(16) + i16(0) + i16(50) + i16(4) + i16(2) + i16(8) + i16(3)
               + field("battle3Ford.qen", 255) + i16(1) + i16(0) + field("Citadel", 50) + field("", 25)
               + field("pw", 25) + field("Citadel.ini", 255) + field("Citadel.log", 255) + i16(0))
    assert len(arena) == 1132 and len(citadel) == 1142
    # last byte: the mode (odd = Arena), the one before: through the form (odd)
    put("server_record", "arena", arena + bytes([1, 1]))
    put("server_record", "arena-decode-only", arena + b"tail bytes kept" + bytes([0, 1]))
    put("server_record", "citadel", citadel + bytes([1, 0]))
    put("server_record", "citadel-as-arena", citadel + bytes([1, 1]))
    put("server_record", "short", arena[:600] + bytes([1, 1]))
    odd = bytearray(citadel)
    odd[269:271] = i16(-5)
    odd[526:528] = i16(7)
    put("server_record", "citadel-out-of-range", bytes(odd) + bytes([1, 0]))


def vdf_quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def library_list(paths, older=False):
    if older:
        body = '\t"TimeNextStatsReport"\t\t"1700000000"\n\t"ContentStatsID"\t\t"-42"\n'
        body += "".join('\t"%d"\t\t%s\n' % (i + 1, vdf_quote(p)) for i, p in enumerate(paths))
        return ('"LibraryFolders"\n{\n' + body + "}\n").encode("utf-8")
    body = ""
    for i, p in enumerate(paths):
        body += ('\t"%d"\n\t{\n\t\t"path"\t\t%s\n\t\t"label"\t\t""\n\t\t"contentid"\t\t"4829131853741623004"\n'
                 '\t\t"totalsize"\t\t"0"\n\t\t"update_clean_bytes_tally"\t\t"0"\n\t\t"apps"\n\t\t{\n'
                 '\t\t\t"228980"\t\t"29315"\n\t\t\t"%d"\t\t"1048576"\n\t\t}\n\t}\n') % (i, vdf_quote(p), 4242 + i)
    return ('"libraryfolders"\n{\n' + body + "}\n").encode("utf-8")


def manifest(name):
    return ('"AppState"\n{\n\t"appid"\t\t"4242"\n\t"Universe"\t\t"1"\n\t"name"\t\t%s\n\t"StateFlags"\t\t"4"\n'
            '\t"installdir"\t\t"Quendral"\n\t"UserConfig"\n\t{\n\t\t"name"\t\t"Quendral (beta)"\n'
            '\t\t"language"\t\t"english"\n\t}\n}\n' % vdf_quote(name)).encode("utf-8")


def steam_library():
    """Last byte: the mode (0 any bytes, 2 a piece repeated, 3 written and read
    back, 4 and 5 through the files); numbers before it from the back."""
    lists = [
        library_list(["/home/ann/.local/share/Steam", "/mnt/games/SteamLibrary"]),
        library_list(["/home/ann/.local/share/Steam", '/media/ann/Disk "2"/Steam\\Lib', "/home/ann/Игры/Steam"]),
        library_list(["/media/disk/SteamLibrary", "D:\\\\SteamLibrary"], older=True),
        b'// written by hand\nlibraryfolders { 0 { path /srv/steam label "" } 1{path"/x y"}}',
        b'libraryfolders{0{path /srv/steam}1{path /mnt/x}}LibraryFolders{1 /media/disk}',
        b'"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"/home/ann/.local/share/Steam',  # cut short
        b'"libraryfolders" { "0" { "path" "/a" } } } } "1" "/b"',
        b'"libraryfolders" { "0" { { { { "path" "/deep" "1" "/x\\n\\t\\"\\\\"',
        b'"LibraryFolders"\r\n{\r\n\t"1"\t\t"/nul\x00inside"\r\n\t"2"\t\t"/tab\there"\r\n}\r\n',
        manifest("Quendral"),
        manifest('Quendral: "Gold" \\ Edition'),
        b'"AppState" { "name" "unterminated',
    ]
    for data in lists:
        put("steam_library", "any-" + hashlib.sha1(data).hexdigest()[:10], data + bytes([0]))
    # a piece repeated: head, piece, count (little end first), tail
    for head, piece, count, tail in [
        (b'"libraryfolders" {', b'"0" { "path" "/lib" } ', 5000, b"}"),
        (b"", b"{", 200000, b'"1" "/deep"'),
        (b'"LibraryFolders" {', b'"1" "/a\\"b" ', 30000, b""),
        (b"", b"// comment\n", 100000, b'{ "1" "/after" }'),
        (b'"AppState" {', b'"UserConfig" { "name" "x" } ', 20000, b'"name" "Quendral" }'),
    ]:
        data = text(head) + text(piece) + tail + struct.pack("<I", count) + bytes([2])
        put("steam_library", "repeat-" + hashlib.sha1(data).hexdigest()[:10], data)
    # written and read back: junk, then the paths; the writer's seed
    for i, paths in enumerate([
        ["/home/ann/.local/share/Steam", "/mnt/games/SteamLibrary"],
        ["/media/ann/Disk \"2\"/Steam\\Lib", "/home/ann/Игры/Steam", "", "/line\nend\ttab"],
        ["D:\\SteamLibrary", "E:\\Games\\Steam Library\\"],
    ]):
        data = text("label") + b"".join(text(p.encode("utf-8")) for p in paths) + struct.pack("<I", 7919 * i + 1)
        put("steam_library", "written-%d" % i, data + bytes([3]))
    # through the files: the manifest's name, junk, then (choice, library) pairs from the back
    for i, (name, picks) in enumerate([
        ("Quendral", [(0, 0), (0, 1), (1, 2), (2, 3)]),
        ("Quendral \"Gold\"", [(3, 1), (5, 0), (4, 1), (6, 0), (0, 1)]),
        ("", [(1, 1), (0, 1)]),
    ]):
        pairs = b"".join(bytes([c, n]) for c, n in picks[::-1])
        data = text(name.encode("utf-8")) + text("/mnt/none") + pairs + struct.pack("<I", 31 * i + 5)
        put("steam_library", "files-%d" % i, data + bytes([4]))
    for i, data in enumerate(lists[:3]):
        put("steam_library", "files-any-%d" % i, text(manifest("Quendral")) + data + bytes([5]))


def settings_path():
    """Last byte: odd stores a folder name (2: the bytes are Windows-1252
    text, 4: the small window), even reads a file's bytes."""
    names = [
        "C:\\Games\\Quendral\\",
        "/home/ann/Games/Quendral/",
        "/home/пользователь/Игры/Квендрал Выделенный Сервер/",
        "Z:\\home\\ann\\Games\\Quendral 100%\\",
        "/home/ann/\"quoted\"/games/",
        "/home/ann/line\nend/tab\there/",
        "  /home/ann/blanks around/  ",
        "?utf8?/looks/stored",
        "/home/ann/Spiele/Quendral \u00e9\u20ac/",
        "",
    ]
    for i, n in enumerate(names):
        put("settings_path", "store-%d" % i, n.encode("utf-8") + bytes([1]))
        put("settings_path", "store-cp-%d" % i, n.encode("cp1252", "replace") + bytes([3 | (4 if i % 2 else 0)]))
    put("settings_path", "store-not-utf8", b"/home/ann/\xff\xfe/games\x81/" + bytes([1]))
    files = [
        b'"C:\\Games\\Quendral\\"\r\n',
        b'"/home/ann/Games/Quendral/","1"\r\n',
        b'"?utf8?/home/' + "пользователь/Игры/".encode("utf-8") + b'","0"\r\n',
        b'"?utf8?/home/%D0%BF%D0%BE%D0%BB%D1%8C/Games%20100%25/"\r\n',
        b'"?utf8?/a%2/b%zz/%"\r\n',
        b'"?utf8?/home/ann/x%00y/"\r\n',
        b'"C:\\Games\x00junk\\"\r\n',
        b'"unterminated\r\n',
        b'?utf8?/bare/%41%42\n',
        b'\r\n"second line"\r\n',
    ]
    for i, data in enumerate(files):
        put("settings_path", "file-%d" % i, data + bytes([0]))


if __name__ == "__main__":
    which = sys.argv[1:] or ["profile_read", "profile_write", "quoted_record", "binding_value", "config_file",
                             "artifact_dat", "server_record", "steam_library", "settings_path"]
    for w in which:
        globals()[w]()

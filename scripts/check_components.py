#!/usr/bin/env python3
"""Checks that a program's sources keep to their components.

    check_components.py [--expect TEXT ...] PROGRAM_FOLDER COMPONENT...

PROGRAM_FOLDER holds the program's sources; each COMPONENT is a folder below
it (core/settings, model, ui ...), given lowest first; folders joined by a
comma (hands,keys) stand side by side: neither may include the other. Every C++ source
(.h .hpp .cpp .cc) below PROGRAM_FOLDER must lie in one of the components, and

  - no file includes a header of a component above or beside its own (a header is found
    next to the including file, by its path below the program folder or below
    a component's parent folder, or by its path's end among the components'
    headers, as the build's include folders find it);
  - no member function of a class or struct is defined outside the folder of
    the component that declares the class.

Each violation is printed on a line of its own; the exit status is 1 when
there is one, else 0. With --expect, the check is of the checker itself: the
exit status is 0 only when there are violations and each TEXT is found in the
report (a fixture that must fail, failing for the given reasons).
"""
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
HEADER_EXTENSIONS = (".h", ".hpp")


def strip_comments_and_strings(text):
    """The text with comments and the insides of string and character
    literals blanked (line breaks kept), so braces and names in them do not
    count. Include lines are read from the raw text."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(0, j - i - 2) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def strip_preprocessor(text):
    """Preprocessor lines blanked (with their continuation lines)."""
    lines = text.split("\n")
    out, continued = [], False
    for line in lines:
        directive = continued or line.lstrip().startswith("#")
        continued = directive and line.rstrip().endswith("\\")
        out.append("" if directive else line)
    return "\n".join(out)


CLASS_RE = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{")
NAMESPACE_RE = re.compile(r'(?:\bnamespace\b[\w:\s]*|\bextern\s+"C"\s*)$')
DECLARATOR_RE = re.compile(r"((?:\w+\s*::\s*)+)(~?\w+|operator\s*[^\s(]+|operator\s*\(\s*\))\s*$")


def declared_classes(code):
    return {m.group(1) for m in CLASS_RE.finditer(code)}


def namespace_scope_definitions(code):
    """(line, qualifiers, name) of each function defined at namespace scope
    with a qualified name (Class::Function)."""
    found = []
    stack = []  # True: a namespace's brace
    head_start = 0
    i = 0
    while i < len(code):
        c = code[i]
        if c == "{":
            head = code[head_start:i]
            is_namespace = bool(NAMESPACE_RE.search(head.strip()))
            if all(stack) and not is_namespace:
                paren = head.find("(")
                before = head[:paren] if paren >= 0 else ""
                if paren >= 0 and "=" not in before.replace("operator=", "").replace("operator==", ""):
                    m = DECLARATOR_RE.search(before)
                    if m:
                        qualifiers = [q.strip() for q in m.group(1).split("::") if q.strip()]
                        line = code.count("\n", 0, head_start + paren) + 1
                        found.append((line, qualifiers, m.group(2)))
            stack.append(is_namespace)
            head_start = i + 1
        elif c == "}":
            if stack:
                stack.pop()
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
        i += 1
    return found


def main(argv):
    expect = []
    while len(argv) >= 2 and argv[0] == "--expect":
        expect.append(argv[1])
        argv = argv[2:]
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    program = os.path.abspath(argv[0])
    components, rank = [], {}
    for k, group in enumerate(argv[1:]):
        for c in group.split(","):
            c = c.strip("/")
            components.append(c)
            rank[c] = k
    for c in components:
        if not os.path.isdir(os.path.join(program, c)):
            sys.stderr.write("no such component folder: %s\n" % os.path.join(program, c))
            return 2

    def owner(path):
        rel = os.path.relpath(path, program).replace(os.sep, "/")
        best = None
        for c in components:
            if rel.startswith(c + "/") and (best is None or len(c) > len(best)):
                best = c
        return best

    files = []
    for root, _, names in os.walk(program):
        for name in sorted(names):
            if name.endswith(SOURCE_EXTENSIONS):
                files.append(os.path.join(root, name))
    files.sort()

    violations = []
    headers = {}  # path below the program folder -> component
    classes = {}  # class name -> components that declare it
    texts = {}
    for path in files:
        comp = owner(path)
        rel = os.path.relpath(path, program).replace(os.sep, "/")
        if comp is None:
            violations.append("%s: belongs to no component" % rel)
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        code = strip_preprocessor(strip_comments_and_strings(raw))
        texts[path] = (raw, code)
        if path.endswith(HEADER_EXTENSIONS):
            headers[rel] = comp
            for name in declared_classes(code):
                classes.setdefault(name, set()).add(comp)

    parents = sorted({os.path.dirname(c) for c in components})

    def resolve(including, name):
        name = name.replace("\\", "/")
        local = os.path.normpath(os.path.join(os.path.dirname(including), name))
        rel = os.path.relpath(local, program).replace(os.sep, "/")
        if rel in headers:
            return headers[rel]
        for parent in parents:
            candidate = os.path.normpath(os.path.join(parent, name)).replace(os.sep, "/")
            if candidate in headers:
                return headers[candidate]
        ends = {c for h, c in headers.items() if h == name or h.endswith("/" + name)}
        if len(ends) == 1:
            return ends.pop()
        if ends:
            # A name several components use: the including file's own first,
            # else the lowest (the build finds one of them; any higher one
            # would be a violation only if it were the one found).
            own = owner(including)
            return own if own in ends else min(ends, key=rank.get)
        return None

    include_re = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
    for path, (raw, code) in texts.items():
        comp = owner(path)
        rel = os.path.relpath(path, program).replace(os.sep, "/")
        for m in include_re.finditer(raw):
            target = resolve(path, m.group(1))
            if target is not None and target != comp and rank[target] >= rank[comp]:
                line = raw.count("\n", 0, m.start()) + 1
                kind = "upward" if rank[target] > rank[comp] else "sideways"
                violations.append('%s:%d: %s include: "%s" (%s) from %s' % (rel, line, kind, m.group(1), target, comp))
        for line, qualifiers, name in namespace_scope_definitions(code):
            for q in qualifiers:
                owners = classes.get(q)
                if owners and comp not in owners:
                    violations.append("%s:%d: member defined outside its component: %s::%s (%s) in %s"
                                      % (rel, line, "::".join(qualifiers), name, ", ".join(sorted(owners)), comp))
                    break

    for v in violations:
        print(v)
    if expect:
        missing = [e for e in expect if not any(e in v for v in violations)]
        for e in missing:
            print("expected, not reported: %s" % e)
        ok = bool(violations) and not missing
        print("checker self-test: %s" % ("ok" if ok else "FAILED"))
        return 0 if ok else 1
    print("%s: %d files in %d components, %d violations" % (argv[0], len(texts), len(components), len(violations)))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

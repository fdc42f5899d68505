#!/usr/bin/env python3
"""The house's structure in figures, from a source tree: include arrows between the top-level
folders (and those running back up against the README's order), file-level include cycles,
singletons, mutable statics, reset functions, __EMSCRIPTEN__ branches and the largest files.

    python3 tools/house_figures.py [TREE]     (TREE defaults to the current folder)

The code is read as text with comments, strings and preprocessor lines blanked out; no compiler
is involved, so the figures are counts of what the text says.
"""
import collections
import os
import re
import sys

# A folder below one of these (shell/composition) counts as part of it.
FOLDERS = ["engine", "sdk", "shell", "ads", "consent", "debug_tools", "composition", "game", "app", "build_tools"]
# Folders whose headers are found by bare name (the engine's backend include folders).
BARE_INCLUDE_DIRS = ["engine/render/desktop", "engine/render/web", "engine/audio/desktop", "engine/audio/web"]
BACKEND = re.compile(r"(^|/)(web|desktop)/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
EMSCRIPTEN = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b.*__EMSCRIPTEN__", re.M)
SINGLETON = re.compile(r"\bstatic\s[^;{}()]*?\b(Instance|Inst)\s*\(\s*\)")
RESET_DECL = re.compile(r"\b(static\s+)?void\s+(Reset\w*)\s*\(")
TEST_RESETS = {"ResetForTests", "ResetStateForTests", "ResetToDefaults"}
CONST = re.compile(r"\b(const|constexpr|constinit)\b")


def top_folder(path):
    first = path.split("/", 1)[0]
    return first if first in FOLDERS else None


def source_files(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def blank_code(text):
    """Comments, string and character literals and preprocessor lines replaced by blanks."""
    out, i, n = [], 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delim = text[i + 2:text.find("(", i + 2)]
            end = text.find(")" + delim + '"', i)
            j = n if end < 0 else end + len(delim) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j - 1]))
            i = j
            continue
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):  # 1'000 separators
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j += 1
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + c)
            i = j
            continue
        else:
            out.append(c)
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def strip_template_args(text):
    while True:
        stripped = re.sub(r"<[^<>;{}]*>", "", text)
        if stripped == text:
            return text
        text = stripped


def statics(code, is_cpp):
    """Counts of mutable statics: "static inline" members, static members defined in a .cpp, and
    function-local statics."""
    counts = collections.Counter()
    stack = ["namespace"]  # kind of each open brace: namespace, class or code
    stmt = []

    def decide():
        s = " ".join("".join(stmt).split())
        plain = strip_template_args(s)
        kind = stack[-1]
        if re.match(r"static\s", s) and not CONST.search(plain.split("=")[0]):
            if kind == "code":
                counts["function-local"] += 1
            elif kind == "class" and re.match(r"static\s+inline\s", s) and "(" not in plain.split("=")[0]:
                counts["static inline member"] += 1
        elif kind == "namespace" and is_cpp and not re.match(r"(using|typedef|template|friend|extern|return)\b", s):
            head = plain.split("=")[0]
            if "(" not in head and "operator" not in head and re.search(r"\s[\w:]*\w::\w+\s*$", head) and not CONST.search(head):
                counts["member defined in a .cpp"] += 1

    for c in code:
        if c == ";":
            decide()
            stmt = []
        elif c == "{":
            s = strip_template_args("".join(stmt))
            if stack[-1] == "code":
                kind = "code"
            elif re.search(r"\bnamespace\b|\bextern\s*\"", s):
                kind = "namespace"
            elif re.search(r"\b(class|struct|union|enum)\b", s) and "(" not in s and "=" not in s:
                kind = "class"
            else:
                kind = "code"  # a function body or a brace initialiser
            if kind == "code":
                decide()
            stack.append(kind)
            stmt = []
        elif c == "}":
            if len(stack) > 1:
                stack.pop()
            stmt = []
        elif c == ":" and stack[-1] == "class" and re.search(r"\b(public|private|protected)\s*$", "".join(stmt)):
            stmt = []
        else:
            stmt.append(c)
    return counts


def resolve(root, path, name):
    for candidate in [name, os.path.join(os.path.dirname(path), name)] + [os.path.join(d, name) for d in BARE_INCLUDE_DIRS]:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def readme_order(root):
    text = read(root, "README.md")
    layout = text[text.find("## Layout"):]
    match = re.search(r"`[\w/]+`(\s*←\s*`[\w/]+`)+", layout)
    order = []
    for name in re.findall(r"`([\w/]+)`", match.group(0)) if match else []:
        if top_folder(name) not in order:
            order.append(top_folder(name))
    return order


def cycles(graph):
    """Strongly connected components of more than one file (or a file including itself)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        top = stack.pop()
                        on_stack.discard(top)
                        component.append(top)
                        if top == node:
                            break
                    if len(component) > 1 or node in graph[node]:
                        found.append(sorted(component))
            elif child not in index:
                index[child] = low[child] = len(index)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph.get(child, ())))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    files = list(source_files(root))
    texts = {path: read(root, path) for path in files}
    lines = {path: text.count("\n") for path, text in texts.items()}
    print(f"tree {os.path.abspath(root)}: {len(files)} source files, {sum(lines.values())} lines")

    arrows = collections.Counter()
    graph = {path: set() for path in files}
    for path, text in texts.items():
        for name in INCLUDE.findall(text):
            target = resolve(root, path, name)
            if target in graph:
                graph[path].add(target)
            to = top_folder(target or name)
            if to and to != top_folder(path):
                arrows[(top_folder(path), to)] += 1
    order = readme_order(root)
    rank = {folder: i for i, folder in enumerate(order)}
    print(f"\ninclude arrows between top folders: {len(arrows)} (README order: {' <- '.join(order)})")
    back = []
    for (src, dst), count in sorted(arrows.items(), key=lambda a: (rank.get(a[0][0], 99), rank.get(a[0][1], 99))):
        up = src in rank and dst in rank and rank[dst] > rank[src]
        unranked = src not in rank or dst not in rank
        back += [(src, dst)] if up else []
        note = "  <- runs back up" if up else ("  (not in the README order)" if unranked else "")
        print(f"  {src:18} -> {dst:18} {count:4} includes{note}")
    print(f"running back up: {len(back)}")

    found = cycles(graph)
    print(f"\nfile-level include cycles: {len(found)}")
    for component in found[:5]:
        print("  " + " <-> ".join(component))

    singletons = [(path, m.group(1)) for path, text in texts.items() for m in SINGLETON.finditer(blank_code(text))]
    print(f"\nstatic Instance()/Inst() singletons: {len(singletons)}")
    for path, name in sorted(singletons):
        print(f"  {path}: {name}()")

    per_kind = collections.defaultdict(collections.Counter)
    for path, text in texts.items():
        for kind, count in statics(blank_code(text), path.endswith(".cpp")).items():
            per_kind[kind][top_folder(path)] += count
    print("mutable statics (not const or constexpr):")
    for kind in ("static inline member", "member defined in a .cpp", "function-local"):
        counter = per_kind[kind]
        per = ", ".join(f"{k} {v}" for k, v in sorted(counter.items(), key=lambda kv: (-kv[1], kv[0])))
        print(f"  {kind}: {sum(counter.values())} ({per})")

    resets = set()
    for path, text in texts.items():
        if path.endswith(".h"):
            for m in RESET_DECL.finditer(blank_code(text)):
                if m.group(1) or m.group(2) in TEST_RESETS:
                    resets.add((os.path.splitext(os.path.basename(path))[0], m.group(2), bool(m.group(1))))
    callers = {}
    for dirpath, _, names in os.walk(os.path.join(root, "tests")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                code = blank_code(read(root, os.path.relpath(os.path.join(dirpath, name), root)))
                called = [f for f in resets if re.search((rf"\b{f[0]}::" if f[2] else r"\b") + rf"{f[1]}\s*\(", code)]
                if called:
                    callers[os.path.relpath(os.path.join(dirpath, name), root)] = len(called)
    print(f"\nreset functions: {len(resets)}: " + ", ".join(f"{c}::{n}" for c, n, _ in sorted(resets)))
    print(f"test files calling them: {len(callers)}", end="")
    if callers:
        most = max(callers, key=lambda p: (callers[p], p))
        print(f" (most: {most}, {callers[most]})", end="")
    print()

    branches = collections.Counter()
    for path, text in texts.items():
        if not BACKEND.search(path):
            branches[path] = len(EMSCRIPTEN.findall(text))
    branches = {p: n for p, n in branches.items() if n}
    print(f"\n__EMSCRIPTEN__ branches outside web/ and desktop/ folders: {sum(branches.values())} in {len(branches)} files")
    for path, count in sorted(branches.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {count:3}  {path}")

    print("\nlargest files (lines):")
    for path in sorted(lines, key=lambda p: (-lines[p], p))[:10]:
        print(f"  {lines[path]:5}  {path}")


if __name__ == "__main__":
    main()

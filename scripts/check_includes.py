#!/usr/bin/env python3
"""Checks the folder rules: what each source folder may include.

Each folder under src/ opens with a README.md whose paragraph beginning
"May include:" is the folder's rule. The paths in backticks before the word
"never" are what the folder may include: a folder (`core/`), one header
(`engine/haptics.h`) or an outside header (`<SDL.h>`); those after it are
what it may not, even where an entry before allows more. The longest entry
that matches an include decides. A folder may always include itself, and
standard headers (`<vector>`) are open to all. A folder without a README of
its own follows the nearest one above it.

Besides each include, the rules themselves are checked: two folders that may
include each other, directly or round a loop, are a cycle. And the scene's
binding files follow the game folders: bindings/X_bindings.cpp binds the
classes of src/X/ and no others.

Usage: check_includes.py [SRC]   (default: the src/ beside this script's folder)
Prints one line per broken rule and exits 1 when there is any.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
STANDARD = re.compile(r"^[a-z_0-9]+$")  # <vector>, <cstdint>: no folder, no suffix
BACKTICKED = re.compile(r"`([^`]+)`")
NEVER = re.compile(r"\bnever\b", re.IGNORECASE)
BINDS = re.compile(r"\br\s*\.\s*Add<\s*([A-Za-z_][A-Za-z_0-9:]*)\s*>\s*\(")
DEFINES = re.compile(r"^\s*(?:class|struct)\s+([A-Za-z_][A-Za-z_0-9]*)\b(?:\s+final)?\s*(?::[^;]*)?(?:\{|$)")


class Rule:
    """One README's rule: allowed and forbidden entries."""

    def __init__(self, folder, readme, allowed, forbidden):
        self.folder = folder  # "fleet/", relative to src
        self.readme = readme
        self.allowed = allowed
        self.forbidden = forbidden

    def decide(self, target):
        """True when the rule allows `target`: "core/island.h", "<SDL.h>" or a folder "core/"."""
        best, verdict = -1, False
        for entry in self.allowed + [self.folder]:
            if Matches(entry, target) and len(entry) > best:
                best, verdict = len(entry), True
        for entry in self.forbidden:  # on a tie, never wins
            if Matches(entry, target) and len(entry) >= best:
                best, verdict = len(entry), False
        return verdict

    def describe(self):
        text = ", ".join(self.allowed) if self.allowed else "nothing but itself"
        if self.forbidden:
            text += "; never " + ", ".join(self.forbidden)
        return text


def Matches(entry, target):
    return target == entry or (entry.endswith("/") and target.startswith(entry))


def ParseRule(src, folder, readme_path):
    """The rule in a README, or None when it has no "May include:" paragraph."""
    with open(readme_path, encoding="utf-8") as f:
        text = f.read()
    paragraph = None
    for block in re.split(r"\n\s*\n", text):
        if block.lstrip().startswith("May include:"):
            paragraph = " ".join(block.split())
            break
    if paragraph is None:
        return None
    cut = NEVER.search(paragraph)
    parts = (paragraph[: cut.start()], paragraph[cut.start():]) if cut else (paragraph, "")
    lists = []
    for part in parts:
        entries = []
        for token in BACKTICKED.findall(part):
            entry = NormaliseEntry(src, token)
            if entry:
                entries.append(entry)
        lists.append(entries)
    return Rule(folder, readme_path, lists[0], lists[1])


def NormaliseEntry(src, token):
    """A backticked token as a rule entry, or None when it names no path."""
    token = token.strip()
    if token.startswith("<") and token.endswith(">"):
        return token
    if token.startswith("src/"):
        token = token[len("src/"):]
    if token.endswith("/") or token.endswith(SOURCE_SUFFIXES):
        return token
    if os.path.isdir(os.path.join(src, token)):
        return token + "/"
    return None  # a class, key or function named in the prose


def Rel(src, path):
    return os.path.relpath(path, src).replace(os.sep, "/")


def LoadRules(src):
    """Every folder's rule, by folder ("fleet/", "engine/platform/")."""
    rules = {}
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if "README.md" in files:
            folder = Rel(src, root) + "/"
            rule = ParseRule(src, folder, os.path.join(root, "README.md"))
            if rule:
                rules[folder] = rule
    return rules


def RuleFor(rules, folder):
    """The nearest rule at or above `folder`."""
    while folder:
        if folder in rules:
            return rules[folder]
        folder = folder[: folder.rstrip("/").rfind("/") + 1]
    return None


def SourceFiles(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def CheckIncludes(src, rules, problems):
    for path in SourceFiles(src):
        rel = Rel(src, path)
        folder = rel[: rel.rfind("/") + 1]
        rule = RuleFor(rules, folder)
        if rule is None:
            problems.append(f"src/{rel}: src/{folder} has no README.md saying what it may include")
            continue
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                bracket, name = m.groups()
                if bracket == "<":
                    if STANDARD.match(name):
                        continue
                    target = f"<{name}>"
                else:
                    target = name
                if not rule.decide(target):
                    problems.append(
                        f"src/{rel}:{number}: includes {bracket}{name}{'>' if bracket == '<' else bracket}, "
                        f"but src/{rule.folder} may include {rule.describe()} (src/{Rel(src, rule.readme)})")


def FolderOf(rules, entry):
    """The folder whose rule governs the path `entry`."""
    best = None
    for folder in rules:
        if entry.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def CheckCycles(rules, problems):
    """Rules that let folders include each other round a loop."""
    edges = {}
    for folder, rule in rules.items():
        targets = set()
        for other in rules:
            if other == folder:
                continue
            files = [e for e in rule.allowed if not e.endswith("/") and FolderOf(rules, e) == other]
            if rule.decide(other) or any(rule.decide(e) for e in files):
                targets.add(other)
        edges[folder] = sorted(targets)
    state, stack, seen = {}, [], set()

    def Visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in edges[node]:
            if state.get(nxt) == "open":
                loop = stack[stack.index(nxt):] + [nxt]
                if frozenset(loop) not in seen:
                    seen.add(frozenset(loop))
                    problems.append("the rules form a cycle: " + " -> ".join("src/" + f for f in loop)
                                    + " (each may include the next)")
            elif nxt not in state:
                Visit(nxt)
        stack.pop()
        state[node] = "done"

    for folder in sorted(edges):
        if folder not in state:
            Visit(folder)


def CheckEntries(src, rules, problems):
    """Every path a rule names exists, so that a typo is no silent rule."""
    for folder in sorted(rules):
        rule = rules[folder]
        for entry in rule.allowed + rule.forbidden:
            if entry.startswith("<"):
                continue
            if not os.path.exists(os.path.join(src, entry)):
                problems.append(f"src/{Rel(src, rule.readme)}: names `{entry}`, which is no folder or file under src/")


def CheckBindings(src, problems):
    """bindings/X_bindings.cpp binds the classes of src/X/ only."""
    bindings = os.path.join(src, "scene", "bindings")
    if not os.path.isdir(bindings):
        return
    homes = {}
    for path in SourceFiles(src):
        if not path.endswith((".h", ".hpp")):
            continue
        rel = Rel(src, path)
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = DEFINES.match(line)
                if m:
                    homes.setdefault(m.group(1), set()).add(rel.split("/")[0])
    for name in sorted(os.listdir(bindings)):
        if not name.endswith("_bindings.cpp"):
            continue
        folder = name[: -len("_bindings.cpp")]
        rel = f"scene/bindings/{name}"
        if not os.path.isdir(os.path.join(src, folder)):
            problems.append(f"src/{rel}: there is no folder src/{folder}/ for it to bind")
            continue
        with open(os.path.join(bindings, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for cls in BINDS.findall(line):
                    cls = cls.split("::")[-1]
                    where = homes.get(cls, set())
                    if folder not in where:
                        home = ", ".join(f"src/{w}/" for w in sorted(where)) or "no folder"
                        problems.append(f"src/{rel}:{number}: binds {cls}, a class of {home}; "
                                        f"the bindings of src/{folder}/ bind its own classes only")


def Check(src):
    rules = LoadRules(src)
    problems = []
    CheckEntries(src, rules, problems)
    CheckIncludes(src, rules, problems)
    CheckCycles(rules, problems)
    CheckBindings(src, problems)
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[1] if len(argv) > 1 else os.path.join(here, "..", "src")
    src = os.path.abspath(src)
    if not os.path.isdir(src):
        print(f"{src}: no such folder", file=sys.stderr)
        return 2
    problems = Check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} broken folder rule(s); the rules are the 'May include:' paragraphs "
              f"of the folders' README.md files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

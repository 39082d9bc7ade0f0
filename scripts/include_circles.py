#!/usr/bin/env python3
"""Finds include circles among the game's own files under src/.

A class is its header and its source together (Foo.h and Foo.cpp in one
folder). Class A depends on class B when either file of A includes a file of
B. A circle is a set of classes that all depend on each other, directly or
through one another (a strongly connected component of more than one class):
none of them can be built, tested or understood without all the others.

Includes are resolved the way the build resolves them: first next to the
including file, then in the include roots the CMake targets publish.

    include_circles.py [SRC_DIR]          prints every circle
    include_circles.py --check [SRC_DIR]  also fails when a circle holds a
                                          class of WATCHED
"""
import os
import re
import sys
from collections import defaultdict

# Include roots, relative to src/, in the order the targets add them.
INCLUDE_ROOTS = [".", "game", "app", "trackcatalogue"]

# Classes that once stood in circles and must not stand in one again.
WATCHED = {
    "ScriptRunner", "ApplicationStateMachine", "GameRunningState", "StateMachine", "State",
    "GameContext", "PurchaseHelper", "GamePopups",
    "RaceFinishReport", "FinishState",
    "TrackData", "TrackGrid", "BuildableTrackPart", "TrackPartGeometry",
    "TutorialContext", "TutorialModel",
    "KButton", "KPanel", "CarPartProgressLabel", "CarUpgradePanel",
}

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_graph(src):
    files = set()
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(SOURCE_ENDINGS):
                files.add(os.path.normpath(os.path.join(folder, name)))
    roots = [os.path.normpath(os.path.join(src, r)) for r in INCLUDE_ROOTS]

    def unit(path):
        return os.path.relpath(os.path.splitext(path)[0], src)

    # edges[a][b]: the "file -> included file" lines that make a depend on b
    edges = defaultdict(lambda: defaultdict(list))
    for path in sorted(files):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + roots:
                target = os.path.normpath(os.path.join(base, name))
                if target in files:
                    if unit(target) != unit(path):
                        edges[unit(path)][unit(target)].append(
                            os.path.relpath(path, src) + " -> " + os.path.relpath(target, src))
                    break
    return sorted({unit(p) for p in files}), edges


def circles(nodes, edges):
    """Tarjan's strongly connected components, iteratively; only those of
    more than one class, each sorted, in sorted order."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    src = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    if not os.path.isdir(src):
        print("include_circles: no folder " + src, file=sys.stderr)
        return 2
    nodes, edges = read_graph(src)
    found = circles(nodes, edges)
    watched_hits = []
    for component in found:
        print("circle of %d: %s" % (len(component), " ".join(component)))
        members = set(component)
        for a in component:
            for b in sorted(edges[a]):
                if b in members:
                    for line in edges[a][b]:
                        print("    " + line)
        hits = sorted(os.path.basename(c) for c in component if os.path.basename(c) in WATCHED)
        if hits:
            watched_hits.append(hits)
    print("%d circle(s) among %d classes" % (len(found), len(nodes)))
    if check and watched_hits:
        for hits in watched_hits:
            print("include_circles: a circle holds " + ", ".join(hits), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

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
    include_circles.py --check [SRC_DIR]  also fails when a circle holds two
                                          classes of one of FAMILIES, or a
                                          class of FAMILIES that is not in
                                          STILL_IN_CIRCLE
"""
import os
import re
import sys
from collections import defaultdict

# Include roots, relative to src/, in the order the targets add them.
INCLUDE_ROOTS = [".", "game", "app", "trackcatalogue"]

# Classes (folder and name under src/) that once depended on each other in
# circles; no two of one family may stand in a circle again.
FAMILIES = [
    ["app/ScriptRunner", "game/statemachines/application/ApplicationStateMachine",
     "game/statemachines/application/GameRunningState", "game/core/statemachine/StateMachine",
     "game/core/statemachine/State"],
    ["game/context/GameContext", "game/helper/PurchaseHelper", "game/ui/popup/GamePopups"],
    ["game/controller/finish/RaceFinishReport", "game/statemachines/race/FinishState"],
    ["game/core/utils/TrackData", "game/helper/TrackGrid", "game/model/BuildableTrackPart",
     "game/model/TrackPartGeometry"],
    ["game/tutorial/TutorialContext", "game/tutorial/TutorialModel"],
    ["game/ui/KButton", "game/ui/KPanel", "game/ui/stateui/CarPartProgressLabel",
     "game/ui/stateui/CarUpgradePanel"],
]

# Classes of FAMILIES that still stand in a circle with other classes: the
# contexts reach each other through their instances (the settings write the
# game context's rotation flag, the car loader fills its car map, the back
# key handler of the application context asks the layers for popups, and the
# layers hold panels).
STILL_IN_CIRCLE = {"game/context/GameContext", "game/ui/KPanel"}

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
    faults = []
    for component in found:
        print("circle of %d: %s" % (len(component), " ".join(component)))
        members = set(component)
        for a in component:
            for b in sorted(edges[a]):
                if b in members:
                    for line in edges[a][b]:
                        print("    " + line)
        for family in FAMILIES:
            held = [c for c in family if c in members]
            if len(held) > 1:
                faults.append("a circle holds " + ", ".join(held))
            faults.extend("a circle holds " + c for c in held if len(held) == 1 and c not in STILL_IN_CIRCLE)
    print("%d circle(s) among %d classes" % (len(found), len(nodes)))
    if check and faults:
        for fault in faults:
            print("include_circles: " + fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

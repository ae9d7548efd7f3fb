#!/usr/bin/env python3
"""Checks that the libraries' CMake dependencies equal what their code includes.

Every lv_add_library(name <folder> DEPS ...) line of src/CMakeLists.txt declares one
library over one folder (its files only, not its subfolders: graphics/sdl is a library of
its own). The rule, per library:

  * the libraries it includes directly ("x/y/File.h" of another library's folder) are
    exactly the lv_ libraries it lists in DEPS: an include without its link works only
    by the accident of another link, a link without an include is a dependency nobody
    needs;
  * the system packages whose headers it includes (<SDL.h>, <png.h>, ...) are exactly
    the packages it lists, so a window system or decoder cannot creep into a library
    that does not say so;
  * the declared dependencies form no cycle.

A header belongs to its folder's library, except one whose code is in a library of a
subfolder: platform/Window.h is defined by platform/sdl/Window.cpp, so including it needs
lv_platform.

Usage: check-deps.py [SOURCE_ROOT]   (default: the repository this script is in)
       check-deps.py --self-test
"""
import os
import re
import shutil
import sys
import tempfile

# A system header and the package that provides it.
PACKAGE_HEADERS = [
    (re.compile(r"^SDL_mixer\.h$|^SDL2/SDL_mixer\.h$"), "PkgConfig::SDL2_MIXER"),
    (re.compile(r"^SDL(_\w+)?\.h$|^SDL2/"), "PkgConfig::SDL2"),
    (re.compile(r"^png\.h$"), "PNG::PNG"),
    (re.compile(r"^jpeglib\.h$"), "JPEG::JPEG"),
    (re.compile(r"^zlib\.h$"), "ZLIB::ZLIB"),
    (re.compile(r"^X11/"), "X11::X11"),
]
# Packages whose use shows in no header of ours.
HEADERLESS = {"Threads::Threads"}

SOURCE_SUFFIXES = (".cpp", ".h", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_libraries(cmake_file):
    """name -> {folder, deps, exclude} from the lv_add_library calls and any later
    target_link_libraries(name ...) of the same library."""
    text = strip_cmake_comments(open(cmake_file, encoding="utf-8").read())
    libs = {}
    for m in re.finditer(r"lv_add_library\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        name, folder = words[0], words[1].replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
        lists = {"DEPS": [], "EXCLUDE": []}
        current = None
        for w in words[2:]:
            if w in lists:
                current = w
            elif w in ("INTERFACE",):
                current = None
            elif current:
                lists[current].append(w)
        libs[name] = {"folder": folder.strip("/"), "deps": set(lists["DEPS"]), "exclude": set(lists["EXCLUDE"])}
    for m in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        if words and words[0] in libs:
            libs[words[0]]["deps"].update(w for w in words[1:] if w not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return libs


def package_of(header):
    for pattern, package in PACKAGE_HEADERS:
        if pattern.search(header):
            return package
    return None


def defined_in_subfolder(src_root, libs):
    """Headers without a source beside them whose source of the same name is in a
    library of a subfolder: "folder/Name.h" -> that library."""
    owners = {}
    for name, lib in libs.items():
        folder = os.path.join(src_root, lib["folder"])
        if not os.path.isdir(folder):
            continue
        nested = [(n, l) for n, l in libs.items() if l["folder"].startswith(lib["folder"] + "/")]
        for entry in os.listdir(folder):
            stem = entry[:-2]
            if not entry.endswith(".h") or os.path.exists(os.path.join(folder, stem + ".cpp")):
                continue
            for other, olib in nested:
                if os.path.exists(os.path.join(src_root, olib["folder"], stem + ".cpp")):
                    owners[f"{lib['folder']}/{entry}"] = other
    return owners


def scan(src_root, lib):
    """(headers included from other folders, packages included), each mapped to the first
    file that includes it."""
    folder = os.path.join(src_root, lib["folder"])
    folders, packages = {}, {}
    for entry in sorted(os.listdir(folder)):
        path = os.path.join(folder, entry)
        if not os.path.isfile(path) or not entry.endswith(SOURCE_SUFFIXES) or entry in lib["exclude"]:
            continue
        text = open(path, encoding="utf-8", errors="replace").read()
        for kind, header in INCLUDE.findall(text):
            where = f"{lib['folder']}/{entry}"
            if kind == '"':
                if "/" in header:
                    folders.setdefault(header, where)
            else:
                package = package_of(header)
                if package:
                    packages.setdefault(package, where)
    return folders, packages


def find_cycle(graph):
    state = {}

    def visit(node, path):
        state[node] = 1
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt] if nxt in path else path + [nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def check(src_root):
    """The list of problems of the tree under src_root (its CMakeLists.txt and folders)."""
    libs = read_libraries(os.path.join(src_root, "CMakeLists.txt"))
    by_folder = {lib["folder"]: name for name, lib in libs.items()}
    owners = defined_in_subfolder(src_root, libs)
    problems = []
    for name, lib in sorted(libs.items()):
        if not os.path.isdir(os.path.join(src_root, lib["folder"])):
            problems.append(f"{name}: no folder {lib['folder']}")
            continue
        folders, packages = scan(src_root, lib)
        included = {}
        for header, where in folders.items():
            folder = os.path.dirname(header)
            target = owners.get(header, by_folder.get(folder))
            if target is None:
                problems.append(f"{name}: {where} includes from {folder}/, which is no library's folder")
            elif target != name:
                included.setdefault(target, f"{where} includes {header}")
        declared_libs = {d for d in lib["deps"] if d in libs}
        declared_packages = {d for d in lib["deps"] if d not in libs and d not in HEADERLESS}
        for target in sorted(set(included) - declared_libs):
            problems.append(f"{name}: {included[target]} but DEPS lacks {target}")
        for target in sorted(declared_libs - set(included)):
            problems.append(f"{name}: DEPS lists {target} but nothing in {lib['folder']}/ includes it")
        for package in sorted(set(packages) - declared_packages):
            problems.append(f"{name}: {packages[package]} includes a header of {package}, which it does not link")
        for package in sorted(declared_packages - set(packages)):
            problems.append(f"{name}: links {package} but includes none of its headers")
    cycle = find_cycle({n: {d for d in lib["deps"] if d in libs} for n, lib in libs.items()})
    if cycle:
        problems.append("dependency cycle: " + " -> ".join(cycle))
    return problems


def self_test():
    """Small fake trees: the checker accepts the ones that keep the rule and names each
    way of breaking it."""

    def tree(cmake, files):
        root = tempfile.mkdtemp(prefix="lv-deps-")
        with open(os.path.join(root, "CMakeLists.txt"), "w") as f:
            f.write(cmake)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    base = "lv_add_library(lv_a ${CMAKE_CURRENT_SOURCE_DIR}/a)\n"
    a = {"a/A.h": "#pragma once\n#include <vector>\n", "a/A.cpp": '#include "a/A.h"\n'}
    cases = [
        ("sound tree", base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {**a, "b/B.cpp": '#include "a/A.h"\n#include "b/B.h"\n', "b/B.h": ""}, []),
        ("nested folder is its own library",
         base + "lv_add_library(lv_a_sdl ${CMAKE_CURRENT_SOURCE_DIR}/a/sdl\n    DEPS lv_a PkgConfig::SDL2)\n",
         {**a, "a/sdl/S.cpp": '#include "a/A.h"\n#include "a/sdl/S.h"\n#include <SDL.h>\n', "a/sdl/S.h": ""}, []),
        ("include without the link", base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b)\n",
         {**a, "b/B.cpp": '#include "a/A.h"\n'}, ["lv_b: b/B.cpp includes a/A.h but DEPS lacks lv_a"]),
        ("link without the include", base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {**a, "b/B.cpp": "int b;\n"}, ["lv_b: DEPS lists lv_a but nothing in b/ includes it"]),
        ("system package not linked", base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {**a, "b/B.cpp": '#include "a/A.h"\n#include <SDL.h>\n'},
         ["lv_b: b/B.cpp includes a header of PkgConfig::SDL2, which it does not link"]),
        ("system package linked, never included",
         base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a PNG::PNG)\n",
         {**a, "b/B.cpp": '#include "a/A.h"\n'}, ["lv_b: links PNG::PNG but includes none of its headers"]),
        ("excluded file is not the library's",
         base + "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a EXCLUDE main.cpp)\n",
         {**a, "b/B.cpp": '#include "a/A.h"\n', "b/main.cpp": '#include "c/C.h"\n'}, []),
        ("header defined by another library",
         base + "lv_add_library(lv_a_sdl ${CMAKE_CURRENT_SOURCE_DIR}/a/sdl DEPS lv_a)\n"
         "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {**a, "a/W.h": "", "a/sdl/W.cpp": '#include "a/A.h"\n#include "a/W.h"\n', "b/B.cpp": '#include "a/A.h"\n#include "a/W.h"\n'},
         ["lv_b: b/B.cpp includes a/W.h but DEPS lacks lv_a_sdl"]),
        ("library two folders down, none above it",
         base + "lv_add_library(lv_screen_level ${CMAKE_CURRENT_SOURCE_DIR}/screens/level DEPS lv_a)\n"
         "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {**a, "screens/level/L.cpp": '#include "a/A.h"\n#include "screens/level/L.h"\n', "screens/level/L.h": "",
          "b/B.cpp": '#include "a/A.h"\n#include "screens/level/L.h"\n'},
         ["lv_b: b/B.cpp includes screens/level/L.h but DEPS lacks lv_screen_level"]),
        ("unknown folder", base, {**a, "a/A.cpp": '#include "c/C.h"\n'},
         ["lv_a: a/A.cpp includes from c/, which is no library's folder"]),
        ("cycle",
         "lv_add_library(lv_a ${CMAKE_CURRENT_SOURCE_DIR}/a DEPS lv_b)\n"
         "lv_add_library(lv_b ${CMAKE_CURRENT_SOURCE_DIR}/b DEPS lv_a)\n",
         {"a/A.cpp": '#include "b/B.h"\n', "b/B.cpp": '#include "a/A.h"\n'},
         ["dependency cycle: lv_a -> lv_b -> lv_a"]),
    ]
    failed = 0
    for title, cmake, files, expected in cases:
        root = tree(cmake, files)
        try:
            got = check(root)
        finally:
            shutil.rmtree(root)
        if got != expected:
            failed += 1
            print(f"self-test '{title}': expected {expected}, got {got}", file=sys.stderr)
    print(f"check-deps self-test: {len(cases) - failed} of {len(cases)} cases as expected")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    src = os.path.join(root, "src")
    problems = check(src)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} dependency problem(s): make DEPS in src/CMakeLists.txt equal the includes",
              file=sys.stderr)
        return 1
    print(f"Dependencies: {len(read_libraries(os.path.join(src, 'CMakeLists.txt')))} libraries link what they include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

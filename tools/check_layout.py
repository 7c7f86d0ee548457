#!/usr/bin/env python3
"""Checks the layering of the source tree from the #include lines of its modules.

Usage: check_layout.py [ROOT]    (ROOT: the source tree, by default the one
this script lives in)

Every include of a module's header is checked against the rules below (the
same rules as README.md's layout section). A broken rule is printed as
"file:line: #include <what>: <rule>", one line per include, and the exit
status is 1; a clean tree exits with 0, a bad ROOT with 2.

Library code obeys every rule. Test code (anything below a folder named
"tests") may also use modules layered above its own as fixtures, but the
separations hold there too: golf and soccer code never include each other,
and the kit both programs share never includes a program or a sport's models.

Window-free code needs no wxWidgets: the base libraries (core, catalogue,
bodymodel, graphics, golfmodels, soccermodels), the programs' window-free
libraries (golfapp/ and soccerapp/ outside program/ and outside the window/
folders of soccerapp/'s features), the kit's window-free half (appkit/core/,
library appkitcore) and the tools never include wx (<wx/...>), the platform layer
(platform/testing/'s offscreen contexts aside), the kit's window half or a
program's window part (program/, a feature's window/).

The soccer program's features (soccerapp/notes, lessons, plots, summary) are
libraries the program links: a feature's window part never includes the
program (soccerapp/program/), save the lessons' window part, whose sources
are compiled into the program's library.

Within a program (golfapp, soccerapp), only the application object's files
(named after it: TeevoApp, SportApp, SportAppSummary, ...) and the program's
main include the application's header (*App.h) or call wxGetApp(): documents,
views, frames and dialogs reach the program's services downward, through the
kit (their document manager and the main frame). Tests may drive the program
through its application.
Every top-level folder holding C or C++ sources must be a module known here,
and must be listed in README.md's layout table when the tree has a README.md.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inl", ".inc", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

BASE = ("core", "catalogue", "platform")
GOLF = ("golfmodels", "golfapp")
SOCCER = ("soccermodels", "soccerapp")
PROGRAMS = ("golfapp", "soccerapp")
SPORT_MODELS = ("golfmodels", "soccermodels")
MODULES = BASE + ("bodymodel", "graphics") + SPORT_MODELS + ("appkit",) + PROGRAMS + (
    "tools", "bench")

# The kit's window-free half (library appkitcore): the folder appkit/core/;
# every other kit file is its window half.
KIT_WINDOW_FREE_FOLDER = "appkit/core/"
# Modules all of whose library code is window-free; golfapp/ and soccerapp/
# are window-free outside program/, appkit/ in KIT_WINDOW_FREE_FOLDER.
WINDOW_FREE_MODULES = ("core", "catalogue", "bodymodel", "graphics") + SPORT_MODELS + ("tools",)
WINDOW_FREE_RULE = ("window-free code (core, catalogue, bodymodel, graphics, golfmodels, soccermodels, "
                    "golfapp/ and soccerapp/ outside program/ and window/, the kit's window-free half "
                    "appkit/core/, tools) never includes wx, the platform layer (platform/testing/ aside), the kit's window half "
                    "or a program's window part (program/, window/)")

# The soccer program's features, each a folder of soccerapp/ with its window
# part in window/; the window parts compiled into the program's own library.
SOCCER_FEATURES = ("notes", "lessons", "plots", "summary")
WINDOW_PARTS_IN_PROGRAM = ("soccerapp/lessons/window",)
FEATURE_RULE = ("a soccer feature's window part (soccerapp/<feature>/window/) never includes the program "
                "(soccerapp/program/), which links it; the lessons' window part is compiled into the program")

# A program's application object: the files named after it and the
# program's main; the application's header; a call of the program's
# application object.
APP_FILE = re.compile(r"App(?=[A-Z._])|Main\.c[^/]*$")
APP_HEADER = re.compile(r"App\.h$")
WX_GET_APP = re.compile(r"\bwxGetApp\s*\(")
APP_RULE = ("only a program's application files (named after its App) and its main include the "
            "application's header or call wxGetApp(); documents, views, frames and dialogs reach the "
            "program's services through the kit (their document manager and main frame)")

# What the shared kit may see of the body model: the interface the programs
# drive a body model through, and the types its operations name.
BODYMODEL_INTERFACE = (
    "bodymodel/animated_model.h",
    "bodymodel/capture_file.h",
    "bodymodel/event_list.h",
    "bodymodel/model_id_map.h",
)


def _only(module, allowed):
    """A library rule: `module` includes nothing outside `allowed` (and itself)."""
    return lambda source, target, path: source == module and target not in allowed + (module,)


# (holds in tests too, rule text, broken(source module, target module, target path)).
# Checked in this order; an include reports the first rule it breaks.
RULES = (
    (True, "golf code (golfmodels, golfapp) and soccer code (soccermodels, soccerapp) "
     "never include each other",
     lambda source, target, path: (source in GOLF and target in SOCCER)
     or (source in SOCCER and target in GOLF)),
    (True, "appkit, shared by both programs, never includes a program (golfapp, soccerapp) "
     "or a sport's models (golfmodels, soccermodels)",
     lambda source, target, path: source == "appkit" and target in PROGRAMS + SPORT_MODELS),
    (False, "core, catalogue and platform include nothing of the other modules",
     lambda source, target, path: source in BASE and target != source),
    (False, "bodymodel includes core and catalogue only", _only("bodymodel", ("core", "catalogue"))),
    (False, "graphics includes core only", _only("graphics", ("core",))),
    (False, "golfmodels and soccermodels include core, bodymodel and catalogue only",
     lambda source, target, path: source in SPORT_MODELS
     and target not in ("core", "bodymodel", "catalogue", source)),
    (False, "appkit includes platform, graphics, core and bodymodel's interface ("
     + ", ".join(BODYMODEL_INTERFACE) + ") only",
     lambda source, target, path: source == "appkit"
     and target not in ("appkit", "platform", "graphics", "core")
     and path not in BODYMODEL_INTERFACE),
    (False, "tools never include a program's library (golfapp, soccerapp)",
     lambda source, target, path: source == "tools" and target in PROGRAMS),
)


def _in_kit_window_free(path):
    return path.startswith(KIT_WINDOW_FREE_FOLDER)


def _in_program_window_part(path):
    """Whether a file of a program is window code: program/, or a window/ folder."""
    parts = path.split("/")
    return parts[0] in PROGRAMS and len(parts) > 1 and (parts[1] == "program" or "window" in parts[1:-1])


def _window_free(source):
    """Whether the library file source must build without wxWidgets."""
    parts = source.split("/")
    if parts[0] in WINDOW_FREE_MODULES:
        return True
    if parts[0] in PROGRAMS:
        return len(parts) > 1 and not _in_program_window_part(source)
    return _in_kit_window_free(source)


def _feature_window_part(source):
    """The feature whose own window library holds source, or None."""
    parts = source.split("/")
    if (len(parts) > 3 and parts[0] == "soccerapp" and parts[1] in SOCCER_FEATURES and parts[2] == "window"
            and "/".join(parts[:3]) not in WINDOW_PARTS_IN_PROGRAM):
        return parts[1]
    return None


def _needs_windows(written, path):
    """Whether an include (as written, and as a module path or None) reaches wx."""
    if os.path.normpath(written).replace(os.sep, "/").startswith("wx/"):
        return True
    if path is None:
        return False
    head = path.split("/", 1)[0]
    if head == "platform":
        return not path.startswith("platform/testing/")
    if _in_program_window_part(path):
        return True
    return head == "appkit" and not _in_kit_window_free(path)


def _reaches_application(source):
    """Whether a program's library file source must not reach its application object."""
    parts = source.split("/")
    return parts[0] in PROGRAMS and not APP_FILE.search(parts[-1])


def _skipped_folder(path, name):
    """Hidden folders and build trees are not sources."""
    return (name.startswith(".") or name.startswith("build")
            or os.path.exists(os.path.join(path, "CMakeCache.txt")))


def _source_files(root, module):
    top = os.path.join(root, module)
    for folder, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not _skipped_folder(os.path.join(folder, d), d))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def _has_sources(path):
    return any(True for _ in _source_files(os.path.dirname(path), os.path.basename(path)))


def _target(root, source, quote, written):
    """The included file as a path from the root, or None when it is no module's header."""
    if quote == '"' and written.startswith(("./", "../")):
        folder = os.path.dirname(os.path.join(root, source))
        path = os.path.relpath(os.path.normpath(os.path.join(folder, written)), root)
        path = path.replace(os.sep, "/")
    else:
        path = os.path.normpath(written).replace(os.sep, "/")
    head = path.split("/", 1)[0]
    return path if head in MODULES and "/" in path else None


def check_file(root, source):
    """The broken rules of one source file: a list of 'file:line: ...' texts."""
    module = source.split("/", 1)[0]
    is_test = "tests" in source.split("/")[1:-1]
    window_free = not is_test and _window_free(source)
    no_application = not is_test and _reaches_application(source)
    problems = []
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                code = line.split("//", 1)[0]
                if no_application and WX_GET_APP.search(code):
                    problems.append(f"{source}:{number}: wxGetApp(): {APP_RULE}")
                continue
            quote, written = match.groups()
            path = _target(root, source, quote, written)
            closing = '"' if quote == '"' else ">"
            broken_rule = None
            if path is not None:
                target = path.split("/", 1)[0]
                for everywhere, text, broken in RULES:
                    if (everywhere or not is_test) and broken(module, target, path):
                        broken_rule = text
                        break
            if (broken_rule is None and not is_test and path is not None and _feature_window_part(source)
                    and path.startswith("soccerapp/program/")):
                broken_rule = FEATURE_RULE
            if broken_rule is None and window_free and _needs_windows(written, path):
                broken_rule = WINDOW_FREE_RULE
            if (broken_rule is None and no_application and path is not None
                    and path.split("/", 1)[0] in PROGRAMS and APP_HEADER.search(path)):
                broken_rule = APP_RULE
            if broken_rule is not None:
                problems.append(f"{source}:{number}: #include {quote}{written}{closing}: {broken_rule}")
    return problems


def _readme_folders(root):
    """The folders README.md's layout table lists, or None without a README.md."""
    readme = os.path.join(root, "README.md")
    if not os.path.isfile(readme):
        return None
    folders, in_layout = set(), False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
            elif in_layout:
                cell = re.match(r"^\|\s*`([^`/]+)/`", line)
                if cell:
                    folders.add(cell.group(1))
    return folders


def check_tree(root):
    """Every broken rule of the tree under root, and the number of files read."""
    problems, files = [], 0
    listed = _readme_folders(root)
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if not os.path.isdir(path) or _skipped_folder(path, name):
            continue
        if name not in MODULES:
            if _has_sources(path):
                problems.append(f"{name}/: C/C++ sources in a folder without layout rules "
                                f"(add the module to tools/check_layout.py and README.md)")
            continue
        if listed is not None and name not in listed:
            problems.append(f"{name}/: missing from README.md's layout table")
        for source in _source_files(root, name):
            files += 1
            problems += check_file(root, source)
    return problems, files


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(root):
        print(f"check_layout: {root}: not a folder", file=sys.stderr)
        return 2
    problems, files = check_tree(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layout: {len(problems)} broken layout rule(s) in {root}", file=sys.stderr)
        return 1
    print(f"check_layout: {files} files of {root} keep the layout rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

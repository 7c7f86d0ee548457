#!/usr/bin/env python3
"""check_layout.py on small fake trees: a clean tree passes, each forbidden include is named."""

import os
import runpy
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check_layout.py")
check_tree = runpy.run_path(SCRIPT)["check_tree"]

# A tree that keeps every rule, with the fixtures tests may use.
CLEAN_TREE = {
    "README.md": "# Fake\n\n## Layout\n\n| folder | what |\n|---|---|\n"
                 + "".join(f"| `{m}/` | x |\n" for m in (
                     "core", "catalogue", "platform", "bodymodel", "graphics", "golfmodels",
                     "soccermodels", "appkit", "golfapp", "soccerapp", "tools")),
    "core/vector3.h": "#pragma once\n#include <cmath>\n",
    "core/vector3.cpp": '#include "core/vector3.h"\n',
    "catalogue/markalog.h": "#pragma once\n",
    "platform/canvas.h": '#pragma once\n#include <GL/gl.h>\n#include "platform/seam.h"\n',
    "bodymodel/animated_model.h": "#pragma once\n",
    "bodymodel/human_model.h": '#include "core/vector3.h"\n#include "catalogue/markalog.h"\n',
    "bodymodel/tests/human_test.cpp": '#include "golfmodels/golfer.h"\n',
    "graphics/scene.h": '#include "core/vector3.h"\n',
    "graphics/tests/scene_test.cpp": '#include "platform/testing/offscreen_gl.h"\n',
    "golfmodels/golfer.h": '#include "bodymodel/human_model.h"\n#include "catalogue/markalog.h"\n',
    "soccermodels/kicker.h": '#include "bodymodel/human_model.h"\n',
    "appkit/core/PlaybackBuffer.h": '#include "core/fmat44.h"\n#include "bodymodel/animated_model.h"\n',
    "appkit/PlayBar.cpp": '#include "platform/canvas.h"\n#include "graphics/scene.h"\n'
                          '#include "PlayBar.h"\n',
    "golfapp/TeevoDoc.cpp": '#include "appkit/core/PlaybackBuffer.h"\n#include "golfmodels/golfer.h"\n',
    # A program's window part, and window-free code's tests, may use wx and the kit's window half.
    "golfapp/program/TeevoView.cpp": '#include <wx/window.h>\n#include "appkit/PlayBar.h"\n'
                                     '#include "platform/canvas.h"\n',
    "golfapp/tests/doc_test.cpp": '#include "appkit/PlayBar.h"\n#include <wx/app.h>\n',
    # A program's application files and main reach the application; its tests may drive it.
    "golfapp/program/TeevoApp.cpp": '#include "golfapp/program/TeevoApp.h"\nvoid Run() { wxGetApp().Play(1); }\n',
    "golfapp/program/OrvexappMain.cpp": '#include "golfapp/program/TeevoApp.h"\n',
    "soccerapp/program/SportAppSummary.cpp": '#include "soccerapp/program/SportApp.h"\n'
                                             'void Sum() { wxGetApp().OnSummary(); }\n',
    "soccerapp/program/tests/app_test.cpp": '#include "soccerapp/program/SportApp.h"\n'
                                            'void Drive() { wxGetApp().Play(1); }\n',
    # A soccer feature: its window part uses wx and the kit; the lessons' window part,
    # compiled into the program, uses the program; a window part's tests may too.
    "soccerapp/notes/Rules.cpp": '#include "soccerapp/SportUnits.h"\n#include "core/vector3.h"\n',
    "soccerapp/notes/window/NotesView.cpp": '#include <wx/window.h>\n#include "appkit/PlayBar.h"\n'
                                            '#include "soccerapp/notes/Rules.h"\n',
    "soccerapp/lessons/window/LessonMode.cpp": '#include <wx/timer.h>\n#include "soccerapp/program/SportDoc.h"\n',
    "soccerapp/notes/window/tests/notes_gui_test.cpp": '#include "soccerapp/program/FrameTable.h"\n',
    "golfapp/fuzz/scene_fuzz.cpp": '#include "platform/testing/offscreen_gl.h"\n',
    "appkit/core/PlaybackController.cpp": '#include "appkit/core/PlaybackBuffer.h"\n#include "KitClock.h"\n',
    "soccerapp/SportDoc.cpp": '#include "appkit/core/PlaybackBuffer.h"\n#include "soccermodels/kicker.h"\n',
    "tools/figure/builder.cpp": '#include "golfmodels/golfer.h"\n#include "../swing.h"\n',
    "tools/figure/tests/figure_test.cpp": '#include "golfapp/SceneDefinition.h"\n',
    "build-check/CMakeFiles/CompilerId.cpp": '#include "golfapp/TeevoDoc.h"\n',
}

# One forbidden include added to the clean tree: (file, its text, line, rule words).
FORBIDDEN = (
    ("core/bad.cpp", '#include "core/vector3.h"\n#include "graphics/scene.h"\n', 2,
     "core, catalogue and platform include nothing"),
    ("catalogue/bad.h", "#include <bodymodel/animated_model.h>\n", 1,
     "core, catalogue and platform include nothing"),
    ("bodymodel/bad.cpp", '#include "golfmodels/golfer.h"\n', 1, "bodymodel includes core and"),
    ("graphics/bad.cpp", '  #  include "platform/canvas.h"\n', 1, "graphics includes core only"),
    ("golfmodels/bad.cpp", '#include "appkit/core/PlaybackBuffer.h"\n', 1,
     "golfmodels and soccermodels include core"),
    ("golfmodels/bad.cpp", '#include "soccermodels/kicker.h"\n', 1, "golf code"),
    ("golfmodels/tests/bad_test.cpp", '#include "soccermodels/kicker.h"\n', 1, "golf code"),
    ("soccerapp/tests/bad_test.cpp", '#include "golfapp/TeevoDoc.h"\n', 1, "golf code"),
    ("golfapp/bad.cpp", '#include "soccerapp/SportDoc.h"\n', 1, "golf code"),
    ("appkit/bad.cpp", '#include "bodymodel/human_model.h"\n', 1, "bodymodel's interface"),
    ("appkit/tests/bad_test.cpp", '#include "golfmodels/golfer.h"\n', 1, "appkit, shared"),
    ("appkit/bad.cpp", '#include "golfapp/TeevoDoc.h"\n', 1, "appkit, shared"),
    ("tools/bad.cpp", '#include "golfapp/TeevoDoc.h"\n', 1, "tools never include"),
    ("tools/figure/bad.cpp", '// the document\n#include "../../golfapp/TeevoDoc.h"\n', 2,
     "tools never include"),
    # Window-free code: no wx, no platform layer, no kit window half.
    ("soccerapp/ErrorTable.cpp", "#include <wx/defs.h>\n", 1, "window-free code"),
    ("graphics/bad.cpp", '#include "wx/image.h"\n', 1, "window-free code"),
    ("soccerapp/Document.cpp", '#include "appkit/Dib.h"\n', 1, "window-free code"),
    ("tools/logo/bad.cpp", '#include "../../appkit/PlayBar.h"\n', 1, "window-free code"),
    ("appkit/core/SliderModel.h", '#include "appkit/core/PlaybackBuffer.h"\n#include "platform/canvas.h"\n', 2,
     "window-free code"),
    # The kit's window-free half is its folder: any file there, not a list of names.
    ("appkit/core/NewPart.cpp", '#include "appkit/core/KitClock.h"\n#include <wx/window.h>\n', 2,
     "window-free code"),
    ("appkit/core/NewPart.h", '#include "../PlayBar.h"\n', 1, "window-free code"),
    ("golfapp/fuzz/bad_fuzz.cpp", '#include "platform/seam.h"\n', 1, "window-free code"),
    ("soccerapp/plots/Curves.cpp", "#include <wx/pen.h>\n", 1, "window-free code"),
    ("soccerapp/notes/Rules.cpp", '#include "soccerapp/notes/window/NotesIds.h"\n', 1, "window-free code"),
    ("soccerapp/SoccerDocument.cpp", '#include "soccerapp/program/SportDoc.h"\n', 1, "window-free code"),
    ("soccerapp/summary/window/SummaryDlg.cpp", '#include "soccerapp/program/SportApp.h"\n', 1,
     "soccer feature's window part"),
    ("sketches/bad.cpp", '#include "core/vector3.h"\n', None, "folder without layout rules"),
    # Documents, views and frames of a program never reach its application.
    ("golfapp/program/TeevoDoc.cpp", '#include "golfapp/program/TeevoApp.h"\n', 1, "application's header"),
    ("soccerapp/program/lessons/LessonView.cpp", '#include "soccerapp/program/SportApp.h"\n', 1,
     "application's header"),
)

# A call of the program's application object outside its application files:
# (file, its text, line of the call).
CALLS_OF_THE_APPLICATION = (
    ("golfapp/program/TeevoView.cpp", '#include "appkit/PlayBar.h"\n// not wxGetApp(): the frame\n'
     "void F() { wxGetApp().GetMainFrame(); }\n", 3),
    ("soccerapp/program/MainFrame.cpp", "void F() {\n  wxGetApp () .m_nFrameInit = 0;\n}\n", 2),
)


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayoutTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            status, out = run(root)
            self.assertEqual(status, 0, out)
            self.assertIn("keep the layout rules", out)
            # The build folder's sources are not read.
            self.assertEqual(check_tree(root), ([], len(CLEAN_TREE) - 2))

    def test_a_forbidden_include_is_named_with_its_file_line_and_rule(self):
        for name, text, line, rule in FORBIDDEN:
            with self.subTest(file=name, text=text), tempfile.TemporaryDirectory() as root:
                write_tree(root, CLEAN_TREE)
                write_tree(root, {name: text})
                problems, _ = check_tree(root)
                self.assertEqual(len(problems), 1, problems)
                where = f"{name}:{line}: #include" if line else name.split("/")[0] + "/:"
                self.assertTrue(problems[0].startswith(where), problems)
                self.assertIn(rule, problems[0])

    def test_a_call_of_the_application_outside_its_files_is_named(self):
        for name, text, line in CALLS_OF_THE_APPLICATION:
            with self.subTest(file=name), tempfile.TemporaryDirectory() as root:
                write_tree(root, CLEAN_TREE)
                write_tree(root, {name: text})
                problems, _ = check_tree(root)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{name}:{line}: wxGetApp(): "), problems)
                self.assertIn("reach the program's services through the kit", problems[0])

    def test_the_command_fails_naming_the_include(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            write_tree(root, {"appkit/bad.cpp": '#include "golfapp/TeevoDoc.h"\n'})
            status, out = run(root)
            self.assertEqual(status, 1, out)
            self.assertTrue(out.startswith('appkit/bad.cpp:1: #include "golfapp/TeevoDoc.h": '), out)

    def test_a_module_missing_from_the_readme_table_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(CLEAN_TREE)
            tree["README.md"] = tree["README.md"].replace("| `graphics/` | x |\n", "")
            write_tree(root, tree)
            self.assertEqual(check_tree(root)[0],
                             ["graphics/: missing from README.md's layout table"])

    def test_a_root_that_is_no_folder_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            status, _ = run(os.path.join(root, "absent"))
            self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()

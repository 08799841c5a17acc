#!/usr/bin/env python3
"""The folder-rule check on small made-up trees: what it lets through and what
it reports, with the file, the include and the rule named."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


class Tree:
    """A src/ folder in a temporary directory."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.dir.name, "src")
        os.makedirs(self.src)

    def write(self, path, text):
        full = os.path.join(self.src, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))

    def rule(self, folder, text):
        self.write(f"{folder}/README.md", f"# src/{folder}\n\nWhat lives here.\n\n{text}\n\nMore prose.\n")

    def check(self):
        return check_includes.Check(self.src)

    def close(self):
        self.dir.cleanup()


class IncludeRules(unittest.TestCase):
    def setUp(self):
        self.t = Tree()
        self.t.rule("engine", "May include: the standard library only; never `engine/platform/`.")
        self.t.rule("engine/platform", "May include: `engine/` and `<sqlite3.h>`.")
        self.t.rule("core", "May include: `engine/`; never `engine/platform/`, SQLite or SDL.")
        self.t.rule("fleet", "May include: `engine/` (the `Component` base), `core/` and\n`engine/platform/files.h`; never `engine/platform/`.")
        self.t.write("engine/scene.h", "#pragma once\n#include <vector>\n")
        self.t.write("engine/platform/store.h", '#pragma once\n#include "engine/scene.h"\n#include <sqlite3.h>\n')
        self.t.write("engine/platform/files.h", "#pragma once\n")
        self.t.write("core/island.h", '#pragma once\n#include "engine/scene.h"\n')

    def tearDown(self):
        self.t.close()

    def test_a_tree_within_its_rules_passes(self):
        self.assertEqual(self.t.check(), [])

    def test_a_broken_include_names_the_file_the_include_and_the_rule(self):
        self.t.write("core/bus.cpp", '#include "core/island.h"\n\n#include "fleet/ship.h"\n')
        self.t.write("fleet/ship.h", "#pragma once\n")
        problems = self.t.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("src/core/bus.cpp:3", problems[0])
        self.assertIn('"fleet/ship.h"', problems[0])
        self.assertIn("src/core/ may include engine/; never engine/platform/", problems[0])
        self.assertIn("src/core/README.md", problems[0])

    def test_the_longest_entry_decides(self):
        cases = [
            # (file, include, allowed)
            ("engine/loop.cpp", '"engine/scene.h"', True),             # its own folder
            ("engine/loop.cpp", '"engine/platform/store.h"', False),   # never beats its own folder
            ("core/saver.cpp", '"engine/platform/store.h"', False),    # never beats `engine/`
            ("fleet/coin.cpp", '"engine/platform/files.h"', True),     # one allowed file beats never
            ("fleet/coin.cpp", '"engine/platform/store.h"', False),
            ("core/saver.cpp", "<sqlite3.h>", False),                  # an outside header not listed
            ("engine/platform/store.cpp", "<sqlite3.h>", True),
            ("core/saver.cpp", "<unordered_map>", True),               # the standard library
        ]
        for path, include, allowed in cases:
            with self.subTest(path=path, include=include):
                self.t.write(path, f"#include {include}\n")
                problems = self.t.check()
                self.assertEqual(problems == [], allowed, problems)
                os.remove(os.path.join(self.t.src, path))

    def test_a_folder_without_a_readme_follows_the_one_above(self):
        self.t.write("core/model/pier.h", '#pragma once\n#include "core/island.h"\n#include "engine/platform/store.h"\n')
        problems = self.t.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("src/core/model/pier.h:3", problems[0])
        self.assertIn("(src/core/README.md)", problems[0])

    def test_a_folder_without_any_rule_is_reported(self):
        self.t.write("tools/gen.cpp", "#include <vector>\n")
        problems = self.t.check()
        self.assertEqual(problems, ["src/tools/gen.cpp: src/tools/ has no README.md saying what it may include"])

    def test_rules_that_let_folders_include_each_other_are_a_cycle(self):
        self.t.rule("fleet", "May include: `engine/`, `core/` and `world/`.")
        self.t.rule("world", "May include: `engine/` and `fleet/`.")
        problems = self.t.check()
        self.assertEqual(problems, ["the rules form a cycle: src/fleet/ -> src/world/ -> src/fleet/ (each may include the next)"])

    def test_a_rule_naming_no_path_is_reported(self):
        self.t.rule("core", "May include: `engine/` and `model/`.")
        self.assertEqual(self.t.check(), ["src/core/README.md: names `model/`, which is no folder or file under src/"])

    def test_words_in_backticks_that_name_no_path_are_prose(self):
        self.t.rule("core", "May include: `engine/` (for `Scene::Shared`, the `\"Level\"` key); never SDL.")
        self.assertEqual(self.t.check(), [])


class BindingFiles(unittest.TestCase):
    def setUp(self):
        self.t = Tree()
        self.t.rule("engine", "May include: nothing outside.")
        self.t.rule("fleet", "May include: `engine/`.")
        self.t.rule("world", "May include: `engine/` and `fleet/`.")
        self.t.rule("scene", "May include: `engine/`, `fleet/` and `world/`.")
        self.t.write("engine/camera.h", "#pragma once\nclass Camera final : public Component {\n};\n")
        self.t.write("fleet/ship.h", "#pragma once\nclass World;\nclass Ship : public Component {\n};\nstruct Detail {\n};\n")
        self.t.write("world/scroll.h", "#pragma once\nclass Ship;\nclass ScrollManager\n    : public Component {\n};\n")

    def tearDown(self):
        self.t.close()

    def test_each_binding_file_binds_its_own_folders_classes(self):
        self.t.write("scene/bindings/fleet_bindings.cpp", '#include "fleet/ship.h"\nvoid BindFleet(R& r) {\n  r.Add<Ship>("Ship", f);\n  r.Add<Detail>("Detail", f);\n}\n')
        self.t.write("scene/bindings/engine_bindings.cpp", '#include "engine/camera.h"\nvoid BindEngine(R& r) { r.Add<Camera>("Camera", f); }\n')
        self.assertEqual(self.t.check(), [])

    def test_a_class_bound_in_another_folders_file_is_reported(self):
        self.t.write("scene/bindings/world_bindings.cpp",
                     '#include "engine/camera.h"\n#include "world/scroll.h"\nvoid BindWorld(R& r) {\n'
                     '  r.Add<ScrollManager>("ScrollManager", f);\n  r.Add<Camera>("Camera", f);\n}\n')
        problems = self.t.check()
        self.assertEqual(problems, ["src/scene/bindings/world_bindings.cpp:5: binds Camera, a class of src/engine/; "
                                    "the bindings of src/world/ bind its own classes only"])

    def test_a_binding_file_named_after_no_folder_is_reported(self):
        self.t.write("scene/bindings/window_bindings.cpp", "void BindWindows(R& r) {}\n")
        self.assertEqual(self.t.check(), ["src/scene/bindings/window_bindings.cpp: there is no folder src/window/ for it to bind"])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Builds the C++ blocks of Markdown pages against an installed Orvane and runs their tool transcripts.

A fenced block is tested by the HTML comment on the line before it:

  <!-- doc-test: file -->                  ```cpp: a source file of its own, compiled
  <!-- doc-test: function(PARAMETERS) -->  ```cpp: the body of a function taking PARAMETERS
  <!-- doc-test: program ARGUMENTS -->     ```cpp: a whole program, built and run with ARGUMENTS
  <!-- doc-test: project -->               ```cmake: the CMakeLists.txt of the program that follows,
                                           which is then built by it alone, as main.cpp
  <!-- doc-test: transcript -->            ```console: "$ orvane ..." lines run, output compared

A cpp block without one is an error, so that no example goes unchecked. A project names the
package Orvane; it is built against the package under test (Orvane6 from the Qt 6 build).
Programs and transcripts run in the source tree, so that their arguments name files there. Links
to files of the tree, and to headings of its Markdown pages, must lead somewhere.
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

FENCE = re.compile(r"^```(\S*)")
DIRECTIVE = re.compile(r"^<!--\s*doc-test:\s*(.*?)\s*-->\s*$")
FUNCTION = re.compile(r"^function\((.*)\)$")
LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#+\s+(.*?)\s*$")
EXECUTABLE = re.compile(r"add_executable\((\S+)\s+main\.cpp\)")

# The includes of a function block: the whole public API and QtCore.
FUNCTION_PRELUDE = """#include <Orvane/orvane.h>
#include <Orvane/network/retriever.h>

#include <QtCore>
"""

# What a transcript runs in: dates in Central European time without a zone database, the
# width the readable view wraps to, and no colour.
TRANSCRIPT_ENVIRONMENT = {"TZ": "CET-1CEST,M3.5.0,M10.5.0/3", "COLUMNS": "80", "NO_COLOR": "1",
                          "LC_ALL": "C.UTF-8"}


class Block:
    def __init__(self, page, line, language, directive, text):
        self.page = page          # path relative to the source tree
        self.line = line          # 1-based line of the first line of code
        self.language = language
        self.directive = directive
        self.text = text
        self.project = None       # the cmake block that builds a program

    def where(self):
        return "%s:%d" % (self.page, self.line)


def read_blocks(source_dir, page):
    lines = (source_dir / page).read_text(encoding="utf-8").split("\n")
    blocks = []
    index = 0
    while index < len(lines):
        fence = FENCE.match(lines[index])
        if not fence:
            index += 1
            continue
        previous = DIRECTIVE.match(lines[index - 1]) if index > 0 else None
        end = index + 1
        while end < len(lines) and not lines[end].startswith("```"):
            end += 1
        if end == len(lines):
            raise SystemExit("%s:%d: the code block is never closed" % (page, index + 1))
        blocks.append(Block(page, index + 2, fence.group(1), previous.group(1) if previous else None,
                            "\n".join(lines[index + 1:end]) + "\n"))
        index = end + 1
    return blocks


def heading_anchor(heading):
    """The anchor a Markdown renderer such as GitHub's gives a heading."""
    text = re.sub(r"[^\w\- ]", "", heading.lower())
    return text.replace(" ", "-")


def prose_lines(path):
    """The lines of a page outside its fenced blocks."""
    lines, fenced = [], False
    for line in path.read_text(encoding="utf-8").split("\n"):
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced:
            lines.append(line)
    return lines


def anchors(path):
    return {heading_anchor(heading.group(1)) for heading in map(HEADING.match, prose_lines(path)) if heading}


def broken_links(source_dir, page):
    """The links of a page that lead to no file of the tree, or to no heading of a page."""
    broken = []
    for target in LINK.findall("\n".join(prose_lines(source_dir / page))):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        linked = (source_dir / page).parent / path if path else source_dir / page
        if not linked.exists():
            broken.append("%s: the link %s leads to no file" % (page, target))
        elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
            broken.append("%s: the link %s leads to no heading" % (page, target))
    return broken


def line_marker(block):
    return '#line %d "%s"\n' % (block.line, block.page)


def write_project(blocks, project_dir):
    """Writes a CMake project holding every C++ block; returns the programs as (name, arguments, block)."""
    project_dir.mkdir(parents=True, exist_ok=True)
    files, functions, programs = [], [], []
    for block in blocks:
        directive = block.directive
        if directive == "file":
            name = "file_%d.cpp" % len(files)
            (project_dir / name).write_text(line_marker(block) + block.text, encoding="utf-8")
            files.append(name)
        elif directive.split(" ")[0] == "program":
            name = "program_%d" % len(programs)
            (project_dir / (name + ".cpp")).write_text(line_marker(block) + block.text, encoding="utf-8")
            programs.append((name, shlex.split(directive)[1:], block))
        else:
            parameters = FUNCTION.match(directive).group(1)
            functions.append("void docBlock%d(%s)\n{\n%s%s}\n" % (len(functions), parameters,
                                                                  line_marker(block), block.text))
    if functions:
        (project_dir / "functions.cpp").write_text(FUNCTION_PRELUDE + "\n" + "\n".join(functions), encoding="utf-8")
        files.append("functions.cpp")

    cmake = ["cmake_minimum_required(VERSION 3.16)",
             "project(OrvaneDocBlocks LANGUAGES CXX)",
             "set(CMAKE_CXX_STANDARD 17)",
             "set(CMAKE_CXX_STANDARD_REQUIRED ON)",
             "find_package(${ORVANE_PACKAGE} REQUIRED)",
             "set(libraries ${ORVANE_PACKAGE}::Orvane ${ORVANE_PACKAGE}::Network)",
             # A function block need not use every parameter it is given.
             "add_compile_options(-Wno-unused-parameter)"]
    if files:
        cmake += ["add_library(docblocks OBJECT %s)" % " ".join(files),
                  "target_link_libraries(docblocks PRIVATE ${libraries})"]
    for name, _, _ in programs:
        cmake += ["add_executable(%s %s.cpp)" % (name, name),
                  "target_link_libraries(%s PRIVATE ${libraries})" % name]
    (project_dir / "CMakeLists.txt").write_text("\n".join(cmake) + "\n", encoding="utf-8")
    return programs


def write_standalone(block, project_dir, package):
    """Writes a program and the project that builds it, for the package under test."""
    project_dir.mkdir(parents=True, exist_ok=True)
    cmake = re.sub(r"\bOrvane(?=::| )", package, block.project.text)
    (project_dir / "CMakeLists.txt").write_text(cmake, encoding="utf-8")
    (project_dir / "main.cpp").write_text(line_marker(block) + block.text, encoding="utf-8")


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kwargs)
    if result.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s" % (result.returncode, " ".join(command),
                                                  result.stdout.decode("utf-8", "replace")))
    return result.stdout.decode("utf-8", "replace")


def transcript_failures(block, tool, source_dir):
    """Runs each "$ orvane ..." line of a transcript; returns what differed."""
    environment = dict(os.environ, **TRANSCRIPT_ENVIRONMENT)
    environment.pop("TERM", None)
    steps = []
    for line in block.text.rstrip("\n").split("\n"):
        if line.startswith("$ "):
            steps.append((line[2:], []))
        elif not steps:
            return ["%s: a transcript starts with a \"$ \" command line" % block.where()]
        else:
            steps[-1][1].append(line)
    failures = []
    for command, expected in steps:
        arguments = shlex.split(command)
        if arguments[0] != "orvane":
            failures.append("%s: only orvane commands are run, not \"%s\"" % (block.where(), command))
            continue
        result = subprocess.run([tool] + arguments[1:], cwd=source_dir, env=environment,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = result.stdout.decode("utf-8", "replace").rstrip("\n").split("\n")
        elided = bool(expected) and expected[-1] == "..."
        wanted = expected[:-1] if elided else expected
        got = output[:len(wanted)] if elided else output
        if got != wanted:
            failures.append("%s: \"%s\" printed\n%s\ninstead of\n%s" % (block.where(), command,
                                                                     "\n".join(output), "\n".join(expected)))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", required=True, type=Path)
    parser.add_argument("--work-dir", required=True, type=Path)
    parser.add_argument("--prefix", required=True, help="where Orvane is installed")
    parser.add_argument("--package", required=True, help="Orvane or Orvane6")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cxx", help="the C++ compiler")
    parser.add_argument("--cxx-flags", default="")
    parser.add_argument("--tool", help="the installed orvane, for the transcripts")
    parser.add_argument("pages", nargs="+", help="Markdown pages, relative to the source tree")
    options = parser.parse_args()

    blocks = [block for page in options.pages for block in read_blocks(options.source_dir, page)]
    errors = [link for page in options.pages for link in broken_links(options.source_dir, page)]
    cpp, transcripts = [], []
    project = None
    for block in blocks:
        directive = block.directive
        if project and not (block.language == "cpp" and directive and directive.split(" ")[0] == "program"):
            errors.append("%s: a project is followed by the program it builds" % project.where())
            project = None
        if block.language == "cmake" and directive == "project":
            if not EXECUTABLE.search(block.text):
                errors.append("%s: a project says add_executable(NAME main.cpp)" % block.where())
            project = block
        elif block.language == "cpp":
            if project:
                block.project, project = project, None
                cpp.append(block)
                continue
            if directive is None:
                errors.append("%s: a cpp block needs a doc-test comment on the line before it" % block.where())
            elif directive == "file" or directive.split(" ")[0] == "program" or FUNCTION.match(directive):
                cpp.append(block)
            else:
                errors.append("%s: unknown doc-test \"%s\" for a cpp block" % (block.where(), directive))
        elif directive == "transcript" and block.language == "console":
            transcripts.append(block)
        elif directive is not None:
            errors.append("%s: doc-test \"%s\" does not apply to a %s block" % (block.where(), directive,
                                                                              block.language or "plain"))
    if project:
        errors.append("%s: a project is followed by the program it builds" % project.where())
    if errors:
        raise SystemExit("\n".join(errors))
    if not cpp:
        raise SystemExit("no C++ block found in %s" % ", ".join(options.pages))

    # Examples are read and copied: they compile without a warning.
    def build(project_dir, build_dir):
        configure = [options.cmake, "-S", str(project_dir), "-B", str(build_dir),
                     "-DORVANE_PACKAGE=" + options.package, "-DCMAKE_PREFIX_PATH=" + options.prefix,
                     "-DCMAKE_CXX_FLAGS=%s -Wall -Wextra -Werror" % options.cxx_flags]
        if options.cxx:
            configure.append("-DCMAKE_CXX_COMPILER=" + options.cxx)
        run(configure)
        run([options.cmake, "--build", str(build_dir)])

    # The blocks of no project of their own, in one project of the test's making.
    shared = [block for block in cpp if not block.project]
    programs = [(options.work_dir / "build" / name, arguments, block)
                for name, arguments, block in write_project(shared, options.work_dir / "source")]
    build(options.work_dir / "source", options.work_dir / "build")
    for index, block in enumerate(block for block in cpp if block.project):
        project_dir = options.work_dir / ("project_%d" % index)
        write_standalone(block, project_dir, options.package)
        build(project_dir, options.work_dir / ("project_%d_build" % index))
        executable = EXECUTABLE.search(block.project.text).group(1)
        programs.append((options.work_dir / ("project_%d_build" % index) / executable,
                         shlex.split(block.directive)[1:], block))
    print("compiled %d C++ blocks" % len(cpp))

    failures = []
    for executable, arguments, block in programs:
        result = subprocess.run([str(executable)] + arguments, cwd=options.source_dir,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if result.returncode != 0:
            failures.append("%s: the program exited with %d:\n%s" % (block.where(), result.returncode,
                                                                    result.stdout.decode("utf-8", "replace")))
    print("ran %d programs" % len(programs))

    if options.tool:
        for block in transcripts:
            failures += transcript_failures(block, options.tool, options.source_dir)
        print("ran %d transcripts" % len(transcripts))
    else:
        print("the tool is not built: %d transcripts not run" % len(transcripts))
    if failures:
        raise SystemExit("\n".join(failures))


if __name__ == "__main__":
    sys.exit(main())

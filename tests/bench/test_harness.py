#!/usr/bin/env python3
"""The benchmark's own tools: the feed generator, orvane-bench and the driver.

    test_harness.py SOURCE_DIR ORVANE_BENCH

No timing is checked here; only that the tools measure what they say they measure.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.dom.minidom

SOURCE_DIR, BENCH = sys.argv[1], sys.argv[2]
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(SOURCE_DIR, "bench"))
import feedgen  # noqa: E402

ITEM_ELEMENT = {"rss2": "item", "atom": "entry", "rdf": "item", "podcast": "item"}
# Bytes per item: podcast episodes carry their extensions on top of a blog item.
ITEM_SIZE = {"podcast": (2000, 4000)}


def bench(*args):
    return subprocess.run([BENCH] + list(args), capture_output=True, text=True)


def fields(stdout):
    return dict(pair.partition("=")[::2] for pair in stdout.split())


class FeedGen(unittest.TestCase):
    def test_each_family_is_well_formed_with_the_items_asked_for(self):
        for family in feedgen.FAMILIES:
            for count in (0, 1, 37):
                with self.subTest(family=family, items=count):
                    document = xml.dom.minidom.parseString(feedgen.generate(family, count, 3))
                    items = document.getElementsByTagName(ITEM_ELEMENT[family])
                    self.assertEqual(len(items), count)

    def test_same_seed_same_bytes_and_items_of_the_expected_size(self):
        for family in feedgen.FAMILIES:
            with self.subTest(family=family):
                first = feedgen.generate(family, 200, 5)
                self.assertEqual(first, feedgen.generate(family, 200, 5))
                self.assertNotEqual(first, feedgen.generate(family, 200, 6))
                per_item = (len(first) - len(feedgen.generate(family, 0, 5))) / 200
                low, high = ITEM_SIZE.get(family, (1000, 2000))
                self.assertGreaterEqual(per_item, low)
                self.assertLessEqual(per_item, high)

    def test_command_line_writes_what_generate_returns(self):
        script = os.path.join(SOURCE_DIR, "bench", "feedgen.py")
        done = subprocess.run([sys.executable, script, "--family", "atom", "--items", "4", "--seed", "9"],
                              capture_output=True, check=True)
        self.assertEqual(done.stdout, feedgen.generate("atom", 4, 9))
        refused = subprocess.run([sys.executable, script, "--family", "rss3", "--items", "4"], capture_output=True)
        self.assertNotEqual(refused.returncode, 0)


class OrvaneBench(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.feeds = {}
        for family in feedgen.FAMILIES:
            for seed in (1, 2):
                path = os.path.join(cls.dir.name, "%s-%d.xml" % (family, seed))
                with open(path, "wb") as out:
                    out.write(feedgen.generate(family, 12, seed))
                cls.feeds[family, seed] = path

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_tree_modes_count_items_and_bytes(self):
        for family in feedgen.FAMILIES:
            for mode in ("tree", "qtdom"):
                with self.subTest(family=family, mode=mode):
                    done = bench("--mode", mode, self.feeds[family, 1], "3")
                    self.assertEqual(done.returncode, 0, done.stderr)
                    result = fields(done.stdout)
                    self.assertEqual(result["items"], "12")
                    self.assertEqual(int(result["bytes"]), os.path.getsize(self.feeds[family, 1]))
                    self.assertEqual(result["repeat"], "3")
                    self.assertGreater(float(result["seconds"]), 0)
                    self.assertGreaterEqual(int(result["peak_kib"]), int(result["base_kib"]))

    def test_parse_and_full_agree_or_fail_alike(self):
        # Families whose parser is not registered yet must fail cleanly, in both modes alike.
        for family in feedgen.FAMILIES:
            with self.subTest(family=family):
                parse = bench("--mode", "parse", self.feeds[family, 1])
                full = bench("--mode", "full", self.feeds[family, 1], "2")
                self.assertEqual(parse.returncode, full.returncode, parse.stderr + full.stderr)
                if family == "rss2":  # registered before all others
                    self.assertEqual(parse.returncode, 0, parse.stderr)
                if parse.returncode != 0:
                    self.assertEqual(parse.returncode, 1)
                    self.assertIn("parse failed: error", parse.stderr)
                    self.assertEqual(parse.stdout, "")
                    continue
                self.assertEqual(fields(parse.stdout)["items"], "12")
                self.assertEqual(fields(full.stdout)["items"], "12")
                checksum = fields(full.stdout)["checksum"]
                again = bench("--mode", "full", self.feeds[family, 1])
                self.assertEqual(fields(again.stdout)["checksum"], checksum)
                other = bench("--mode", "full", self.feeds[family, 2])
                self.assertNotEqual(fields(other.stdout)["checksum"], checksum)

    def test_errors(self):
        broken = os.path.join(self.dir.name, "broken.xml")
        with open(broken, "w") as out:
            out.write("<rss><channel>")
        for mode in ("tree", "qtdom", "parse", "full"):
            with self.subTest(mode=mode):
                done = bench("--mode", mode, broken)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, "")
        missing = bench("--mode", "tree", os.path.join(self.dir.name, "absent.xml"))
        self.assertEqual(missing.returncode, 1)
        self.assertIn("cannot read", missing.stderr)
        for args in ((), ("--mode", "sax", broken), ("--mode", "dom", broken), ("--mode", "tree", broken, "0"),
                     ("--mode", "tree", broken, "x"), ("tree", broken, "1")):
            with self.subTest(args=args):
                self.assertEqual(bench(*args).returncode, 2)


class Plot(unittest.TestCase):
    HEADER = "format\tsize\ttool\trepeat\tmedian s\tMB/s\tnet MB/s\tx base\tpeak MiB\titems\tcpu s\tmin s\tmax s\tbytes\n"

    def plot(self, *args):
        return subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "bench", "plot.py")] + list(args),
                              capture_output=True, text=True)

    def test_results_of_later_files_replace_earlier_ones(self):
        with tempfile.TemporaryDirectory() as work:
            first, second, out = (os.path.join(work, name) for name in ("a.tsv", "b.tsv", "r.json"))
            with open(first, "w") as f:
                f.write(self.HEADER + "rss2\t1m\tgofeed\t20\t1.7\t11.5\t11.5\t1.00\t26.2\t522\t1\t1\t2\t1000549\n"
                        "rss2\t1m\torvane-full\t69\t1.4\t46.9\t47.4\t3.84\t<=12.5\t522\t1\t1\t2\t1000549\n"
                        "# startup\tgofeed\t0.005\t12.7\n")
            with open(second, "w") as f:
                f.write(self.HEADER + "rss2\t1m\torvane-full\t70\t1.4\t50.0\t50.2\t-\t18.1\t522\t1\t1\t2\t1000549\n")
            done = self.plot("json", first, second, "-o", out)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(out) as f:
                results = json.load(f)
        cell = results["rss2"]["1m"]
        self.assertEqual(cell["gofeed"], {"mb_per_s": 11.5, "peak_mib": 26.2, "x_base": 1.0, "bytes": 1000549})
        # The second file's row wins; an unpaired run has no ratio.
        self.assertEqual(cell["orvane-full"], {"mb_per_s": 50.0, "peak_mib": 18.1, "x_base": None, "bytes": 1000549})

    def test_draws_throughput_and_memory(self):
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            self.skipTest("matplotlib is not installed")
        with tempfile.TemporaryDirectory() as work:
            results, speed, memory = (os.path.join(work, name) for name in ("r.json", "s.png", "m.png"))
            with open(results, "w") as f:
                json.dump({family: {size: {"gofeed": {"mb_per_s": 10.0, "peak_mib": 20.0}} for size in ("1m", "20m")}
                           for family in ("rss2", "atom")}, f)
            done = self.plot("png", results, "-o", speed, "--memory", memory)
            self.assertEqual(done.returncode, 0, done.stderr)
            for path in (speed, memory):
                with open(path, "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class Driver(unittest.TestCase):
    def test_prints_a_table_per_family_and_survives_failing_families(self):
        with tempfile.TemporaryDirectory() as data:
            results = os.path.join(data, "results.json")
            done = subprocess.run(
                [sys.executable, os.path.join(SOURCE_DIR, "bench", "run.py"), "--bench", BENCH, "--data", data,
                 "--sizes", "100K", "--rounds", "2", "--run-bytes", "300000", "--json", results],
                capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(results) as source:
                medians = json.load(source)
        self.assertEqual(sorted(medians), sorted(feedgen.FAMILIES))
        for family in feedgen.FAMILIES:
            self.assertIn("\n%s (time ratios" % family, done.stdout)
            row = medians[family]["100K"]
            self.assertGreater(row["tree"]["mbps"], 0)
            self.assertGreater(row["qtdom"]["mbps"], 0)
            for mode in ("parse", "full"):
                # Either a measurement or the reason there is none.
                self.assertTrue("mbps" in row[mode] or row[mode]["error"].startswith("parse failed"), row[mode])
        self.assertGreater(medians["rss2"]["100K"]["full"]["mbps"], 0)

    def test_fails_when_no_run_succeeds(self):
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run(
                [sys.executable, os.path.join(SOURCE_DIR, "bench", "run.py"), "--bench", "/bin/false",
                 "--data", data, "--families", "rss2", "--sizes", "100K", "--rounds", "1"],
                capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("error", done.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

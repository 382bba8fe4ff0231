"""The generator's files read back by a walker of our own: frames, tags and manifest agree."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
sys.path.insert(0, TOOLS)
import mpegaudio  # noqa: E402

KBPS = {3: mpegaudio.KBPS["1"], 2: mpegaudio.KBPS["2"], 0: mpegaudio.KBPS["2"]}
RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def walk(data):
    """Every frame from the first sync to the end: (offset, size, kbps, rate, samples, mono)."""
    pos = 0
    if data[:3] == b"ID3":
        size = data[6:10]
        pos = 10 + (size[0] << 21 | size[1] << 14 | size[2] << 7 | size[3])
    frames = []
    while pos < len(data):
        word = struct.unpack(">I", data[pos:pos + 4])[0]
        if word >> 21 != 0x7FF or (word >> 17) & 3 != 1:
            raise AssertionError("no Layer III frame at %d" % pos)
        version = (word >> 19) & 3
        kbps = KBPS[version][(word >> 12) & 15]
        rate = RATES[version][(word >> 10) & 3]
        samples = 1152 if version == 3 else 576
        size = samples // 8 * kbps * 1000 // rate + ((word >> 9) & 1)
        frames.append((pos, size, kbps, rate, samples, (word >> 6) & 3 == 3))
        pos += size
    if pos != len(data):
        raise AssertionError("the last frame runs past the end")
    return frames


def run_generator(out, count, seed, *extra):
    subprocess.run([sys.executable, os.path.join(TOOLS, "make-corpus"), "--out", out, "--count", str(count),
                    "--seed", str(seed), *extra], check=True, stderr=subprocess.DEVNULL)


def tree(folder):
    """Every file's relative path, bytes and time."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = (f.read(), os.stat(path).st_mtime_ns)
    return found


class BaseFiles(unittest.TestCase):
    def test_every_frame_follows_on_and_the_table_tells_what_the_frames_hold(self):
        for base in mpegaudio.base_files():
            with self.subTest(base.name):
                values = base.values
                frames = walk(base.data)
                self.assertEqual(frames[0][0], values["audio_offset"])
                self.assertEqual(len({(f[3], f[4], f[5]) for f in frames}), 1, "one layout a file")
                _, first_size, _, rate, samples, mono = frames[0]
                self.assertEqual(rate, values["samplerate"])
                self.assertEqual(1 if mono else 2, values["channels"])
                side = (17 if mono else 32) if samples == 1152 else (9 if mono else 17)
                at = frames[0][0] + 4 + side
                marker = base.data[at:at + 4].decode("latin-1")
                audio = frames
                if values["xing"] != "-":
                    self.assertEqual(marker, values["xing"])
                    flags, count, total = struct.unpack(">III", base.data[at + 4:at + 16])
                    audio = frames[1:]
                    self.assertEqual(flags & 3, 3)
                    self.assertEqual(count, len(audio))
                    self.assertEqual(total, sum(f[1] for f in frames))
                    toc = base.data[at + 16:at + 116]
                    self.assertEqual(list(toc), sorted(toc), "the seek table only rises")
                else:
                    self.assertNotIn(marker, ("Xing", "Info"))
                self.assertEqual(len(audio), values["frames"])
                self.assertAlmostEqual(len(audio) * samples * 1000 / rate, values["length_ms"], delta=0.5)
                rates = {f[2] for f in audio}
                self.assertEqual(len(rates) > 1, values["vbr"] == 1)
                # Padding spread as the rates ask: the bytes are those of the exact frame sizes, to one.
                exact = sum(samples / 8 * f[2] * 1000 / rate for f in audio)
                self.assertLess(abs(sum(f[1] for f in audio) - exact), 1)
                seconds = len(audio) * samples / rate
                self.assertAlmostEqual(exact * 8 / seconds / 1000, values["bitrate"], delta=0.5)
                self.assertEqual(len(base.data), values["bytes"])
                # Silence: no side information and no main data.
                for pos, size, *_ in audio:
                    self.assertEqual(base.data[pos + 4:pos + size], bytes(size - 4))

    def test_make_base_writes_the_files_and_their_table(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(TOOLS, "make-base"), "--out", out], check=True)
            bases = mpegaudio.base_files()
            self.assertEqual(sorted(os.listdir(out)), sorted([b.name for b in bases] + ["bases.tsv"]))
            with open(os.path.join(out, "bases.tsv"), encoding="utf-8") as f:
                self.assertEqual(f.read(), mpegaudio.table(bases))


class Collection(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = os.path.join(cls.scratch.name, "a")
        cls.manifest = os.path.join(cls.scratch.name, "a.tsv")
        run_generator(cls.folder, 700, 5, "--manifest", cls.manifest)
        cls.files = tree(cls.folder)
        with open(cls.manifest, encoding="utf-8") as f:
            lines = f.read().split("\n")
        cls.columns = lines[0].split("\t")
        cls.rows = [dict(zip(cls.columns, line.split("\t"))) for line in lines[1:] if line]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_same_count_and_seed_give_the_same_tree_and_another_seed_another(self):
        again = os.path.join(self.scratch.name, "b")
        run_generator(again, 700, 5)
        self.assertEqual(tree(again), self.files)
        other = os.path.join(self.scratch.name, "c")
        run_generator(other, 700, 6)
        self.assertNotEqual(set(tree(other)), set(self.files))

    def test_the_manifest_names_every_file_once_with_its_size(self):
        self.assertEqual(len(self.files), 700)
        self.assertEqual(sorted(r["path"] for r in self.rows), sorted(self.files))
        for row in self.rows:
            self.assertEqual(int(row["size"]), len(self.files[row["path"]][0]), row["path"])
        kinds = {r["kind"] for r in self.rows}
        self.assertEqual(kinds, {"mp3", "jpg", "txt", "m3u"})

    def test_every_track_is_a_base_file_then_its_tags_as_the_manifest_says(self):
        bases = {b.name: b for b in mpegaudio.base_files()}
        with_block = 0
        for row in (r for r in self.rows if r["kind"] == "mp3"):
            with self.subTest(row["path"]):
                data = self.files[row["path"]][0]
                base = bases[row["base"]]
                self.assertTrue(data.startswith(base.data))
                for column in ("bitrate", "samplerate", "length_ms"):
                    self.assertEqual(row[column], str(base.values[column]))
                tag = data[-128:]
                self.assertEqual(tag[:3], b"TAG")
                spans = ((3, 33), (33, 63), (63, 93), (93, 97), (97, 127))
                texts = [tag[a:b].rstrip(b"\0 ").decode("cp1252") for a, b in spans]
                self.assertEqual(texts, [row[c] for c in ("title", "artist", "album", "year", "comment")])
                self.assertEqual(tag[127], int(row["genre"]))
                block = data[len(base.data):-128]
                self.assertEqual(bool(block), row["has_lyrics3"] == "1")
                if block:
                    with_block += 1
                    self.assertTrue(block.startswith(b"LYRICSBEGIN") and block.endswith(b"LYRICS200"))
                    self.assertEqual(int(block[-15:-9]), len(block) - 15)
                    fields, at = {}, 11
                    order = []
                    while at < len(block) - 15:
                        fid, size = block[at:at + 3].decode(), int(block[at + 3:at + 8])
                        fields[fid] = block[at + 8:at + 8 + size].decode("cp1252")
                        order.append(fid)
                        at += 8 + size
                    self.assertEqual(at, len(block) - 15)
                    self.assertEqual(order[0], "IND")
                    self.assertEqual(",".join(order), row["l3_fields"])
                    for fid, column in (("ETT", "ext_title"), ("EAR", "ext_artist"), ("EAL", "ext_album")):
                        self.assertEqual(fields.get(fid, ""), row[column])
                for short, full, ext in (("title", "full_title", "ext_title"), ("artist", "full_artist", "ext_artist"),
                                         ("album", "full_album", "ext_album")):
                    self.assertEqual(row[full], row[ext] or row[short])
                    self.assertFalse(row[short].endswith(" "))
        self.assertGreater(with_block, 0)

    def test_names_are_what_windows_allows_unless_any_names_is_asked(self):
        forbidden = set('\\:*?"<>|')
        self.assertFalse([p for p in self.files if forbidden & set(p)])
        self.assertTrue(any(c in p for p in self.files for c in "'[]#%é"))
        folder = os.path.join(self.scratch.name, "any")
        run_generator(folder, 700, 5, "--any-names")
        self.assertTrue([p for p in tree(folder) if forbidden & set(p)])

    def test_playlists_point_at_tracks_in_utf8_or_windows_1252(self):
        playlists = [r["path"] for r in self.rows if r["kind"] == "m3u"]
        self.assertTrue(playlists)
        for path in playlists:
            data = self.files[path][0]
            text = data.decode("cp1252" if b"\r\n" in data else "utf-8")
            entries = [line for line in text.splitlines() if line and not line.startswith("#")]
            self.assertTrue(text.startswith("#EXTM3U"))
            for entry in entries:
                target = os.path.normpath(os.path.join(os.path.dirname(path), entry))
                self.assertIn(target, self.files, path)


if __name__ == "__main__":
    unittest.main()
